#include "GeometryTestKit.h"

#include <morvex/PluginEntry.h>

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/SceneItemPlugin.h>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace geometrytest {

const char* const kSphereId = "{832c4567-b5b9-458d-8cd2-459e9d19b508}";
const char* const kCylinderId = "{FF5C8E87-74B9-4E1E-8628-5CDC1AFB1D23}";
const char* const kTorusId = "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}";
const char* const kDiskId = "{46293804-5F6C-4302-B992-25060950EFBD}";

morvex::AbstractSceneItemFactory& FactoryOf(const std::string& clsid) {
  static morvex::SceneItemPlugin* plugin = [] {
    morvex::SceneItemPlugin* p = GetPlugin();
    p->Initialise();
    return p;
  }();
  morvex::AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(clsid);
  if (factory == nullptr) throw std::runtime_error("no Geometry factory for " + clsid);
  return *factory;
}

morvex::RCPtr<morvex::PrefabricatedMesh> MakeItem(const std::string& clsid) {
  morvex::SceneItem* item = FactoryOf(clsid).Create();
  item->EnsureMaps();
  return morvex::RCPtr<morvex::PrefabricatedMesh>(dynamic_cast<morvex::PrefabricatedMesh*>(item));
}

namespace {

bool Finite(const morvex::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool AllFinite(const morvex::Mesh& mesh) {
  for (const morvex::Vertex& v : mesh.GetVertices()) {
    if (!Finite(v.Position()) || !Finite(v.Normal()) || !Finite(v.UVW())) return false;
  }
  return true;
}

void ExpectSoundSurface(const morvex::Mesh& mesh, const Outward& outward) {
  const auto& vertices = mesh.GetVertices();
  const auto& faces = mesh.GetFaces();
  ASSERT_EQ(vertices.size() % 4, 0u);
  ASSERT_EQ(faces.size() * 2, vertices.size());
  ASSERT_TRUE(AllFinite(mesh));

  int badVertices = 0;
  for (size_t i = 0; i < vertices.size() && badVertices < 5; ++i) {
    const morvex::Vertex& v = vertices[i];
    const bool good =
        v.Type() == morvex::VTX_XYZ_NORM_UVW && std::fabs(glm::length(v.Normal()) - 1.0f) < 1e-5f && v.UVW().z == 0.0f;
    if (!good) {
      ++badVertices;
      ADD_FAILURE() << "vertex " << i << ": mask " << int(v.Type()) << ", normal length " << glm::length(v.Normal())
                    << ", w " << v.UVW().z;
    }
  }

  // Triangles that collapse at poles and apexes have no direction; single
  // precision leaves them slivers that grow with the size of the mesh.
  float extent = 0.0f;
  for (const morvex::Vertex& v : vertices) extent = std::max(extent, glm::length(v.Position()));
  const float collapsed = 1e-6f * extent * extent;

  int badFaces = 0;
  for (size_t f = 0; f < faces.size() && badFaces < 5; ++f) {
    const unsigned b = static_cast<unsigned>(4 * (f / 2));
    const morvex::Face expected = f % 2 == 0 ? morvex::Face(b, b + 1, b + 2) : morvex::Face(b + 1, b + 3, b + 2);
    if (faces[f] != expected) {
      ++badFaces;
      ADD_FAILURE() << "face " << f << " is (" << faces[f][0] << ", " << faces[f][1] << ", " << faces[f][2] << ")";
      continue;
    }
    const morvex::Vertex* corner[3] = {&vertices[faces[f][0]], &vertices[faces[f][1]], &vertices[faces[f][2]]};
    const morvex::Vector3 cross =
        glm::cross(corner[1]->Position() - corner[0]->Position(), corner[2]->Position() - corner[0]->Position());
    if (glm::length(cross) <= collapsed) continue;
    const morvex::Vector3 faceNormal = glm::normalize(cross);
    const morvex::Vector3 centroid = (corner[0]->Position() + corner[1]->Position() + corner[2]->Position()) / 3.0f;
    bool good = glm::dot(faceNormal, outward(centroid)) > 0.0f;
    for (const morvex::Vertex* v : corner) good = good && glm::dot(faceNormal, v->Normal()) > 0.0f;
    if (!good) {
      ++badFaces;
      ADD_FAILURE() << "face " << f << " winds against the outside or its vertex normals (face normal " << faceNormal.x
                    << ", " << faceNormal.y << ", " << faceNormal.z << ")";
    }
  }
}

}  // namespace geometrytest
