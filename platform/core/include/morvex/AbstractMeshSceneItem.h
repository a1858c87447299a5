// The interface of items that carry a mesh, so tools can reach the mesh of
// any such item without knowing its class.
#pragma once

namespace morvex {

class Mesh;

class AbstractMeshSceneItem {
 public:
  virtual Mesh* GetMesh() const = 0;

 protected:
  virtual ~AbstractMeshSceneItem();
};

}  // namespace morvex
