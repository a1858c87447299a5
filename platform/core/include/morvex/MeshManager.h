// The registry of shared meshes: items find a mesh by name instead of building it again.
#pragma once

#include <string>
#include <vector>

namespace morvex {

class Mesh;

// Holds one reference per entry. A named mesh replaces a registered mesh of the same name
// (which is released); unnamed meshes are separate entries that no name finds; adding a
// registered mesh again changes nothing.
class MeshManager {
 public:
  static MeshManager& GetInstance();

  void Add(Mesh*);
  void Remove(const Mesh&);
  void Remove(const std::string& name);
  Mesh* MeshWithName(const std::string&);
  Mesh* MeshAtIndex(int);
  int Size() const;
  // Releases every entry.
  void ResetForTests();

  MeshManager(const MeshManager&) = delete;
  MeshManager& operator=(const MeshManager&) = delete;

 private:
  MeshManager();
  ~MeshManager();

  std::vector<Mesh*> meshes_;
};

}  // namespace morvex
