#include <morvex/PickableManager.h>

#include <morvex/IRenderer.h>
#include <morvex/PickableSceneItem.h>

#include <algorithm>

namespace morvex {

namespace {

// The colour and depth bits of the renderer's clear mask.
constexpr unsigned int kColourAndDepth = 0x00004000u | 0x00000100u;

bool Erase(std::vector<PickableSceneItem*>& list, PickableSceneItem* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool CanBePicked(const PickableSceneItem* item) { return item && item->GetIsVisible() && item->GetIsPickable(); }

// Restores the renderer state even when an item's pick pass throws.
class PickStateScope {
 public:
  explicit PickStateScope(IRenderer& r) : r_(r) { r_.PushState(IRenderer::StateGroup_Unlit); }
  ~PickStateScope() { r_.PopState(); }
  PickStateScope(const PickStateScope&) = delete;
  PickStateScope& operator=(const PickStateScope&) = delete;

 private:
  IRenderer& r_;
};

}  // namespace

PickableManager& PickableManager::GetInstance() {
  // Never destroyed: pickables released during the SDK's own static
  // destruction still leave the manager.
  static PickableManager* const instance = new PickableManager();
  return *instance;
}

void PickableManager::Add(PickableSceneItem* item) {
  if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
}

void PickableManager::Remove(PickableSceneItem* item) { Erase(items_, item); }

void PickableManager::Forget(PickableSceneItem* item) {
  Erase(items_, item);
  Erase(picked_, item);
}

int PickableManager::Count() const { return static_cast<int>(items_.size()); }

PickableSceneItem* PickableManager::ItemAtIndex(int index) const {
  return index >= 0 && index < Count() ? items_[index] : nullptr;
}

const std::vector<PickableSceneItem*>& PickableManager::GetPickedItems() const { return picked_; }

PickableSceneItem* PickableManager::PickableAtLocation(double time, IRenderer& r, int x, int y, bool clearFirst,
                                                       bool clearAfter) {
  // A copy: an item's pick pass may create or destroy pickables.
  const std::vector<PickableSceneItem*> candidates(items_);
  return PickableAtLocation(candidates, time, r, x, y, clearFirst, clearAfter);
}

PickableSceneItem* PickableManager::PickableAtLocation(const std::vector<PickableSceneItem*>& candidates, double time,
                                                       IRenderer& r, int x, int y, bool clearFirst, bool clearAfter) {
  if (clearFirst) r.Clear(kColourAndDepth);
  int id = 0;
  {
    PickStateScope scope(r);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!CanBePicked(candidates[i])) continue;
      r.SetColorUB(static_cast<int>(i) + 1);
      candidates[i]->RenderPickPass(time, r);
    }
    id = r.GetColorAtScreenLocation(x, y);
  }
  if (clearAfter) r.Clear(kColourAndDepth);
  if (id <= 0 || id > static_cast<int>(candidates.size())) return nullptr;
  // An id of an item that was not drawn is a stale pixel, not a hit.
  PickableSceneItem* hit = candidates[id - 1];
  return CanBePicked(hit) ? hit : nullptr;
}

void PickableManager::DoPick(PickableSceneItem* item, bool addToSelection, bool toggle) {
  if (!item) {
    if (!addToSelection) ClearPicked();
    return;
  }
  const bool alreadyPicked = std::find(picked_.begin(), picked_.end(), item) != picked_.end();
  if (!addToSelection) {
    for (PickableSceneItem* other : std::vector<PickableSceneItem*>(picked_)) {
      if (other != item) Unpick(*other);
    }
  }
  if (alreadyPicked) {
    if (toggle) Unpick(*item);
    return;
  }
  item->SetPicked(true);
  picked_.push_back(item);
  item->onPicked_.Emit();
}

void PickableManager::ClearPicked() {
  for (PickableSceneItem* item : std::vector<PickableSceneItem*>(picked_)) Unpick(*item);
}

void PickableManager::ResetForTests() {
  items_.clear();
  picked_.clear();
}

void PickableManager::Unpick(PickableSceneItem& item) {
  if (!Erase(picked_, &item)) return;
  item.SetPicked(false);
  item.onUnpicked_.Emit();
}

}  // namespace morvex
