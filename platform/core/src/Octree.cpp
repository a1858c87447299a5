#include <morvex/Octree.h>

#include <algorithm>
#include <cmath>

namespace morvex {

Octree::Octree() = default;
Octree::Octree(const Vector3& centre, float halfWidth, int stopDepth, Octree* parent)
    : centre_(centre), halfWidth_(halfWidth), stopDepth_(stopDepth), parent_(parent) {}
Octree::Octree(const Vector3& centre, float halfWidth, int stopDepth) : Octree(centre, halfWidth, stopDepth, nullptr) {}
Octree::~Octree() = default;

void Octree::Build(const Vector3& centre, float halfWidth, int stopDepth) {
  centre_ = centre;
  halfWidth_ = halfWidth;
  stopDepth_ = stopDepth;
}

const Vector3& Octree::GetCentre() const { return centre_; }
float Octree::GetHalfWidth() const { return halfWidth_; }
int Octree::GetStopDepth() const { return stopDepth_; }
float Octree::GetRadius() const { return halfWidth_ * std::sqrt(3.0f); }

void Octree::SetEnabled(bool enabled, Octree* parent) {
  enabled_ = enabled;
  if (parent) parent_ = parent;
}
bool Octree::GetEnabled() const { return enabled_; }

Octree* Octree::InsertObject(SceneItem& item) {
  if (!Contains(item)) objects_.push_back(&item);
  return this;
}

void Octree::FindAndRemoveObject(SceneItem& item, bool all) {
  if (all) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), &item), objects_.end());
    return;
  }
  auto it = std::find(objects_.begin(), objects_.end(), &item);
  if (it != objects_.end()) objects_.erase(it);
}

void Octree::ObjectMoved(SceneItem&) {}

Octree* Octree::GetChild(int) const { return nullptr; }

bool Octree::Contains(SceneItem& item) const {
  return std::find(objects_.begin(), objects_.end(), &item) != objects_.end();
}

Octree* Octree::GetParent() const { return parent_; }

}  // namespace morvex
