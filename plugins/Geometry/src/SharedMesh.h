#pragma once
// What the four primitives share when they build their meshes: the mesh
// name made from the parameters, the lookup in the MeshManager, and a new
// mesh filled quad by quad and registered once it is complete.

#include <morvex/Types.h>

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

namespace morvex {
class Mesh;
}

namespace Geometry {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// Sines and cosines in double precision, rounded to single precision.
inline float Sin(double angle) { return static_cast<float>(std::sin(angle)); }
inline float Cos(double angle) { return static_cast<float>(std::cos(angle)); }

// "Kind(p1,p2,...)" with the stream's default number formatting in the
// classic locale, so that a user's locale never splits one mesh into two.
template <class... Params>
std::string MeshName(const char* kind, const Params&... params) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << kind << '(';
  const char* separator = "";
  ((out << separator << params, separator = ","), ...);
  out << ')';
  return out.str();
}

// The count of loop steps a count parameter gives: none for zero or below.
inline long long Steps(int count) { return count > 0 ? count : 0; }

// The mesh registered under the name, or null.
morvex::Mesh* FindSharedMesh(const std::string& name);

struct Corner {
  morvex::Vector3 position;
  morvex::Vector3 normal;
  morvex::Vector2 uv;
};

// A new mesh filled with quads of four unshared vertices and two triangles.
// Nothing is registered until Publish, so a build that fails leaves no
// half-filled mesh behind under the name.
class QuadMesh {
 public:
  // A mesh over the generated mesh budget (morvex/MeshBudget.h) throws
  // morvex::Exception naming the mesh, before anything is allocated.
  QuadMesh(const std::string& name, long long quads);
  ~QuadMesh();
  QuadMesh(const QuadMesh&) = delete;
  QuadMesh& operator=(const QuadMesh&) = delete;

  void Add(const Corner& c0, const Corner& c1, const Corner& c2, const Corner& c3);
  // Compiles the mesh and registers it. A mesh with any non-finite value
  // (parameters that are infinite, not numbers or overflow) is emptied
  // first: a shared mesh never carries NaN or infinite vertices.
  morvex::Mesh* Publish();

 private:
  void Append(const Corner& corner);

  std::unique_ptr<morvex::Mesh> mesh_;
  unsigned int quads_ = 0;
  bool finite_ = true;
};

// Normalised v, or fallback when v has no usable length.
morvex::Vector3 Normalised(const morvex::Vector3& v, const morvex::Vector3& fallback);

}  // namespace Geometry
