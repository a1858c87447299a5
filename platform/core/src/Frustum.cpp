#include <morvex/Frustum.h>

#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>

namespace morvex {

Frustum::Frustum() { Init(); }
Frustum::Frustum(const Frustum&) = default;

void Frustum::Init() { ExtractPlanes(Matrix4(1.0f), Matrix4(1.0f)); }

void Frustum::ExtractPlanes(const Matrix4& projection, const Matrix4& view) {
  const Matrix4 m = projection * view;
  const auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vector4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                             row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (int i = 0; i < 6; ++i) {
    // a x + b y + c z + w >= 0 inside, that is dot(n, p) >= -w.
    m_Planes[i].Init(Vector3(planes[i]), -planes[i].w);
    m_Planes[i].Normalise();
  }

  const Matrix4 inverse = glm::inverse(m);
  const Vector3 corners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                              {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  for (int i = 0; i < 8; ++i) {
    const Vector4 p = inverse * Vector4(corners[i], 1.0f);
    frustumPoints_[i] = p.w != 0.0f ? Vector3(p) / p.w : Vector3(p);
  }
  frustumPoints_[8] = Vector3(glm::inverse(view)[3]);
}

int Frustum::SphereTest(const Sphere& sphere) const {
  int result = Plane::In;
  for (const Plane& plane : m_Planes) {
    const Plane::IntersectionResult r = plane.SphereTest(sphere);
    if (r == Plane::Out) return Plane::Out;
    if (r == Plane::Intersects) result = Plane::Intersects;
  }
  return result;
}

int Frustum::BoxTest(const Box& box) const {
  int result = Plane::In;
  for (const Plane& plane : m_Planes) {
    const Plane::IntersectionResult r = plane.BoxTest(box);
    if (r == Plane::Out) return Plane::Out;
    if (r == Plane::Intersects) result = Plane::Intersects;
  }
  return result;
}

bool Frustum::PointTest(const Vector3& p) const {
  for (const Plane& plane : m_Planes)
    if (!plane.PointTest(p)) return false;
  return true;
}

void Frustum::SetDrawFrustum(bool draw) { drawFrustum_ = draw; }
bool Frustum::GetDrawFrustum() const { return drawFrustum_; }

}  // namespace morvex
