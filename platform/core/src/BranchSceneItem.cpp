#include <morvex/BranchSceneItem.h>

#include <algorithm>

#include <morvex/Archive.h>

#include "NestingDepth.h"

namespace morvex {

BranchSceneItem::BranchSceneItem(AbstractSceneItemFactory& factory) : SceneItem(factory) {}

BranchSceneItem::~BranchSceneItem() {
  while (!children_.empty()) {
    SceneItem* child = children_.back();
    children_.pop_back();
    child->SetParent(nullptr);
    child->Release();
  }
}

void BranchSceneItem::ForgetChild(SceneItem& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

bool BranchSceneItem::GetIsBranch() const { return true; }

SceneItem* BranchSceneItem::Clone() const {
  SceneItem* clone = SceneItem::Clone();
  if (clone == nullptr || !clone->GetIsBranch()) return clone;
  for (SceneItem* child : children_) {
    if (child->GetIsStockObject()) continue;
    SceneItem* copy = child->Clone();
    if (copy == nullptr) continue;
    clone->InsertChildAtIndex(*copy, -1);
    if (copy->GetParent() != clone) copy->Destroy();  // refused: nobody would hold it
  }
  return clone;
}

bool BranchSceneItem::Accept(std::function<bool(SceneItem&)> visit) {
  if (visit && !visit(*this)) return false;
  return AcceptSkipCurrent(visit);
}

void BranchSceneItem::Accept(std::function<void(SceneItem&)> enter, std::function<void(SceneItem&)> leave) {
  if (enter) enter(*this);
  const SceneItems children = children_;
  for (SceneItem* child : children) child->Accept(enter, leave);
  if (leave) leave(*this);
}

bool BranchSceneItem::Accept(std::function<bool(SceneItem&)> enter, std::function<bool(SceneItem&)> leave,
                             std::function<bool(SceneItem&)> visitChildren, std::unordered_set<SceneItem*> visited) {
  if (!visited.insert(this).second) return true;
  if (enter && !enter(*this)) return false;
  if (!visitChildren || visitChildren(*this)) {
    const SceneItems children = children_;
    for (SceneItem* child : children) {
      if (!child->Accept(enter, leave, visitChildren, visited)) return false;
    }
  }
  return !leave || leave(*this);
}

bool BranchSceneItem::AcceptVisitEmbeddedItems(std::function<bool(SceneItem&)> visit) {
  if (!SceneItem::AcceptVisitEmbeddedItems(visit)) return false;
  return AcceptSkipCurrentVisitEmbeddedItems(visit);
}

bool BranchSceneItem::AcceptSkipCurrent(std::function<bool(SceneItem&)> visit) {
  const SceneItems children = children_;
  for (SceneItem* child : children) {
    if (!child->Accept(visit)) return false;
  }
  return true;
}

bool BranchSceneItem::AcceptSkipCurrentVisitEmbeddedItems(std::function<bool(SceneItem&)> visit) {
  const SceneItems children = children_;
  for (SceneItem* child : children) {
    if (!child->AcceptVisitEmbeddedItems(visit)) return false;
  }
  return true;
}

int BranchSceneItem::GetChildCount() const { return static_cast<int>(children_.size()); }
bool BranchSceneItem::HasChildren() const { return !children_.empty(); }

SceneItem* BranchSceneItem::GetChildAtIndex(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

bool BranchSceneItem::Contains(SceneItem& item) const {
  return std::find(children_.begin(), children_.end(), &item) != children_.end();
}

void BranchSceneItem::InsertChildAtIndex(SceneItem& child, int index) {
  for (SceneItem* item = this; item != nullptr; item = item->GetParent()) {
    if (item == &child) return;
  }
  // Our reference first, so leaving the previous parent cannot destroy the child.
  child.AddRef();
  if (BranchSceneItem* previous = child.GetParent()) previous->RemoveChild(child, true);
  if (index < 0 || index > GetChildCount()) index = GetChildCount();
  children_.insert(children_.begin() + index, &child);
  child.SetParent(this);
  child.OnAddedTo(*this);
  OnChildAdded(&child);
}

SceneItem* BranchSceneItem::RemoveChild(SceneItem& child, bool release) {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it == children_.end()) return nullptr;
  children_.erase(it);
  child.SetParent(nullptr);
  child.OnRemovedFrom(*this);
  OnChildRemoved(&child);
  if (!release) return &child;
  const bool destroyed = child.ReferenceCount() <= 1 && child.GetDestroyWhenReleased();
  child.Release();
  return destroyed ? nullptr : &child;
}

void BranchSceneItem::Remove(const std::string& name, bool recursive, bool release) {
  // Each child is held while it is looked at, and descendants are removed
  // before their ancestors, so a release never leaves a pointer to a dead item.
  const SceneItems children = children_;
  for (SceneItem* child : children) child->AddRef();
  for (SceneItem* child : children) {
    if (child->GetParent() != this) continue;
    if (recursive) child->Remove(name, true, release);
    if (child->GetInstanceName() == name) RemoveChild(*child, release);
  }
  for (SceneItem* child : children) child->Release();
}

void BranchSceneItem::OnAboutToMove() {
  const SceneItems children = children_;
  for (SceneItem* child : children) child->OnAboutToMove();
}

void BranchSceneItem::OnMoved() {
  const SceneItems children = children_;
  for (SceneItem* child : children) child->OnMoved();
}

void BranchSceneItem::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  if (!archive.IsLoading()) {
    SceneItems saved;
    for (SceneItem* child : children_) {
      if (!child->GetIsStockObject()) saved.push_back(child);
    }
    archive.WriteInt32(static_cast<int32_t>(saved.size()));
    for (SceneItem* child : saved) {
      NestingLevel level("save");
      child->Serialize(archive);
    }
    return;
  }
  const int32_t count = archive.ReadCount("child item", MinimumRecordSize);
  for (int32_t i = 0; i < count; ++i) InsertChildAtIndex(*SceneItem::Unserialize(archive), -1);
}

void BranchSceneItem::RenderPost(double, IRenderer&) {}

SceneItem& BranchSceneItem::operator=(const SceneItem& other) { return SceneItem::operator=(other); }

BranchSceneItem& BranchSceneItem::operator=(const BranchSceneItem& other) {
  SceneItem::operator=(other);
  return *this;
}

void BranchSceneItem::Swap(int a, int b) {
  if (a < 0 || b < 0 || a >= GetChildCount() || b >= GetChildCount()) return;
  std::swap(children_[static_cast<size_t>(a)], children_[static_cast<size_t>(b)]);
}

void BranchSceneItem::OnChanged() {}
void BranchSceneItem::OnChildAdded(SceneItem*) {}
void BranchSceneItem::OnChildRemoved(SceneItem*) {}

}  // namespace morvex
