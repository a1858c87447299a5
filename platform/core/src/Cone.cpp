#include <morvex/Cone.h>

#include <morvex/Mesh.h>

#include <cmath>

namespace morvex {

namespace {
constexpr int kSegments = 16;
constexpr float kRadius = 0.5f;
constexpr float kHeight = 1.0f;
constexpr float kTwoPi = 6.28318530717959f;
}  // namespace

Cone::Cone(AbstractSceneItemFactory& factory) : PrefabricatedMesh(factory) {}

Cone::~Cone() = default;

void Cone::BuildMesh() {
  Mesh& mesh = ResetOwnMesh();
  const Vector3 apex(0.0f, kHeight, 0.0f);
  auto rim = [](float theta) { return Vector3(kRadius * std::cos(theta), 0.0f, kRadius * std::sin(theta)); };
  // Outward side normal of the slanted surface at an angle.
  auto slope = [](float theta) {
    return glm::normalize(Vector3(kHeight * std::cos(theta), kRadius, kHeight * std::sin(theta)));
  };
  unsigned base = 0;
  for (int k = 0; k < kSegments; ++k) {
    const float t0 = kTwoPi * k / kSegments, t1 = kTwoPi * (k + 1) / kSegments, mid = (t0 + t1) * 0.5f;
    const float u0 = static_cast<float>(k) / kSegments, u1 = static_cast<float>(k + 1) / kSegments;
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, rim(t0), slope(t0), Vector3(0.0f), Vector3(u0, 0.0f, 0.0f)));
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, apex, slope(mid), Vector3(0.0f), Vector3((u0 + u1) * 0.5f, 1.0f, 0.0f)));
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, rim(t1), slope(t1), Vector3(0.0f), Vector3(u1, 0.0f, 0.0f)));
    mesh.Attach(Face(base, base + 1, base + 2));
    base += 3;
  }
  const Vector3 down(0.0f, -1.0f, 0.0f);
  const unsigned centre = base;
  mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, Vector3(0.0f), down, Vector3(0.0f), Vector3(0.5f, 0.5f, 0.0f)));
  for (int k = 0; k < kSegments; ++k) {
    const float theta = kTwoPi * k / kSegments;
    const Vector3 p = rim(theta);
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, p, down, Vector3(0.0f), Vector3(0.5f + p.x, 0.5f + p.z, 0.0f)));
  }
  for (int k = 0; k < kSegments; ++k) {
    // Counter-clockwise seen from below.
    mesh.Attach(Face(centre, centre + 1 + k, centre + 1 + (k + 1) % kSegments));
  }
  CompileOwnMesh();
}

}  // namespace morvex
