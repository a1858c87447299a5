#include "MeshGeometry.h"

#include <morvex/Exception.h>
#include <morvex/Mesh.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cfloat>

namespace morvex::navigation {

namespace {

const char* const kSourceFile = "platform/navigation/MeshGeometry";

}  // namespace

Geometry GeometryOf(const Mesh& mesh, const std::string& who, const std::string& source) {
  Geometry g;
  const std::vector<Vertex>& vertices = mesh.GetVertices();
  const std::vector<Face>& faces = mesh.GetFaces();
  g.vertices.reserve(vertices.size() * 3);
  for (int k = 0; k < 3; ++k) g.bmin[k] = FLT_MAX, g.bmax[k] = -FLT_MAX;
  for (const Vertex& v : vertices) {
    const Vector3& p = v.Position();
    for (int k = 0; k < 3; ++k) {
      g.vertices.push_back(p[k]);
      if (p[k] < g.bmin[k]) g.bmin[k] = p[k];
      if (p[k] > g.bmax[k]) g.bmax[k] = p[k];
    }
  }
  g.triangles.reserve(faces.size() * 3);
  for (const Face& f : faces) {
    for (int c = 0; c < 3; ++c) {
      if (f[c] >= vertices.size())
        MORVEX_THROW(who + ": " + source + " has a face naming vertex " + std::to_string(f[c]) + " of " +
                     std::to_string(vertices.size()));
      g.triangles.push_back(static_cast<int>(f[c]));
    }
  }
  CheckGeometry(g, who, source);
  return g;
}

Mesh* MakeMesh(const dtNavMesh& navMesh, bool detail) {
  auto* mesh = new Mesh();
  const Vector3 up(0.0f, 1.0f, 0.0f), white(1.0f), none(0.0f);
  unsigned next = 0;
  auto add = [&](const float* p) {
    mesh->Attach(Vertex(VTX_XYZ_NORM, Vector3(p[0], p[1], p[2]), up, white, none));
    return next++;
  };
  for (int t = 0; t < navMesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = navMesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      if (!detail) {
        unsigned first = add(&tile->verts[poly.verts[0] * 3]);
        unsigned previous = add(&tile->verts[poly.verts[1] * 3]);
        for (int v = 2; v < poly.vertCount; ++v) {
          unsigned current = add(&tile->verts[poly.verts[v] * 3]);
          mesh->Attach(Face(first, previous, current));
          previous = current;
        }
        continue;
      }
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (int j = 0; j < pd.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
        unsigned corner[3];
        for (int k = 0; k < 3; ++k) {
          const float* p = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
          corner[k] = add(p);
        }
        mesh->Attach(Face(corner[0], corner[1], corner[2]));
      }
    }
  }
  return mesh;
}

}  // namespace morvex::navigation
