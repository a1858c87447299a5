#include <morvex/BoundingBox.h>

#include <algorithm>

namespace morvex {

Box::Box() : m_vMin(0.0f), m_vMax(0.0f) {}
Box::Box(const Box&) = default;
Box::Box(const Vector3& min, const Vector3& max) : m_vMin(min), m_vMax(max) {}
Box::Box(const Vector3& centre, float edge) { Init(centre, edge); }
Box::Box(float width, float height, float depth) { Init(width, height, depth); }

void Box::Init(const Vector3& min, const Vector3& max) {
  m_vMin = min;
  m_vMax = max;
}

void Box::Init(const Vector3& centre, float edge) {
  const Vector3 half(edge * 0.5f);
  m_vMin = centre - half;
  m_vMax = centre + half;
}

void Box::Init(float width, float height, float depth) {
  const Vector3 half = Vector3(width, height, depth) * 0.5f;
  m_vMin = -half;
  m_vMax = half;
}

void Box::SetMin(const Vector3& v) { m_vMin = v; }
void Box::SetMax(const Vector3& v) { m_vMax = v; }
const Vector3& Box::GetMin() const { return m_vMin; }
const Vector3& Box::GetMax() const { return m_vMax; }

bool Box::Intersects(const Box& o) const {
  for (int i = 0; i < 3; ++i)
    if (m_vMax[i] < o.m_vMin[i] || o.m_vMax[i] < m_vMin[i]) return false;
  return true;
}

bool Box::PointTest(const Vector3& p) const {
  for (int i = 0; i < 3; ++i)
    if (p[i] < m_vMin[i] || p[i] > m_vMax[i]) return false;
  return true;
}

namespace {

// Slab test: the parameter along from -> to where the segment enters the box.
bool EntryParameter(const Box& box, const Vector3& from, const Vector3& to, float& entry) {
  const Vector3 d = to - from;
  float tMin = 0.0f, tMax = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) {
      if (from[i] < box.m_vMin[i] || from[i] > box.m_vMax[i]) return false;
      continue;
    }
    float t0 = (box.m_vMin[i] - from[i]) / d[i];
    float t1 = (box.m_vMax[i] - from[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return false;
  }
  entry = tMin;
  return true;
}

}  // namespace

bool Box::LineTest(const Vector3& from, const Vector3& to) const {
  float t;
  return EntryParameter(*this, from, to, t);
}

int Box::LineTest(const Vector3& from, const Vector3& to, Vector3& hit) {
  float t;
  if (!EntryParameter(*this, from, to, t)) return 0;
  hit = from + (to - from) * t;
  return 1;
}

Box Box::Sum(const Box& a, const Box& b) { return Box(glm::min(a.m_vMin, b.m_vMin), glm::max(a.m_vMax, b.m_vMax)); }

BoundingBox::BoundingBox() = default;
BoundingBox::BoundingBox(const Vector3& min, const Vector3& max) : Box(min, max) {}
BoundingBox::BoundingBox(const Vector3& centre, float edge) : Box(centre, edge) {}
BoundingBox::BoundingBox(const BoundingBox&) = default;
BoundingBox::BoundingBox(const Box& box) : Box(box) {}
BoundingBox::~BoundingBox() = default;

}  // namespace morvex
