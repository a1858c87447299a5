#include "SharedMesh.h"

#include <morvex/Exception.h>
#include <morvex/Mesh.h>
#include <morvex/MeshBudget.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/Vertex.h>

namespace Geometry {

namespace {

bool Finite(const morvex::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

morvex::Mesh* FindSharedMesh(const std::string& name) { return morvex::MeshManager::GetInstance().MeshWithName(name); }

QuadMesh::QuadMesh(const std::string& name, long long quads) {
  morvex::CheckGeneratedMeshSize("mesh " + name, quads, "quad", 4);
  mesh_ = std::make_unique<morvex::Mesh>();
  mesh_->SetName(name);
}

QuadMesh::~QuadMesh() = default;

void QuadMesh::Append(const Corner& corner) {
  finite_ = finite_ && Finite(corner.position) && Finite(corner.normal) && std::isfinite(corner.uv.x) &&
            std::isfinite(corner.uv.y);
  mesh_->Attach(morvex::Vertex(morvex::VTX_XYZ_NORM_UVW, corner.position, corner.normal, morvex::Vector3(0.0f),
                               morvex::Vector3(corner.uv, 0.0f)));
}

void QuadMesh::Add(const Corner& c0, const Corner& c1, const Corner& c2, const Corner& c3) {
  const unsigned int b = 4 * quads_++;
  Append(c0);
  Append(c1);
  Append(c2);
  Append(c3);
  mesh_->Attach(morvex::Face(b, b + 1, b + 2));
  mesh_->Attach(morvex::Face(b + 1, b + 3, b + 2));
}

morvex::Mesh* QuadMesh::Publish() {
  if (!finite_) mesh_->Clear();
  mesh_->Compile(false, morvex::SDK::GetInstance().GetSceneSettings().useRendererBuffers);
  morvex::Mesh* mesh = mesh_.release();
  morvex::MeshManager::GetInstance().Add(mesh);
  return mesh;
}

morvex::Vector3 Normalised(const morvex::Vector3& v, const morvex::Vector3& fallback) {
  const float lengthSquared = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared)) return fallback;
  return v / std::sqrt(lengthSquared);
}

}  // namespace Geometry
