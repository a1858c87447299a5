#include <morvex/RCObject.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace morvex {

struct RCObject::Watchers {
  std::vector<std::pair<Watcher, void*>> list;
};

RCObject::RCObject() = default;
RCObject::RCObject(const RCObject&) : refCount_(0) {}
RCObject& RCObject::operator=(const RCObject&) { return *this; }

RCObject::~RCObject() {
  if (!watchers_) return;
  // Taken first: a watcher may not come back to a list being destroyed.
  Watchers* watchers = watchers_;
  watchers_ = nullptr;
  for (const auto& [watcher, context] : watchers->list) watcher(context);
  delete watchers;
}

void RCObject::AddWatcher(Watcher watcher, void* context) {
  if (!watchers_) watchers_ = new Watchers;
  watchers_->list.emplace_back(watcher, context);
}

void RCObject::RemoveWatcher(Watcher watcher, void* context) {
  if (!watchers_) return;
  auto& list = watchers_->list;
  auto it = std::find(list.begin(), list.end(), std::make_pair(watcher, context));
  if (it != list.end()) list.erase(it);
}

void RCObject::AddRef() { ++refCount_; }

void RCObject::Release() {
  --refCount_;
  if (refCount_ <= 0 && GetDestroyWhenReleased()) Destroy();
}

void RCObject::SetDestroyWhenReleased(bool) {}
bool RCObject::GetDestroyWhenReleased() const { return true; }
void RCObject::Destroy() { delete this; }
int RCObject::ReferenceCount() const { return refCount_; }

}  // namespace morvex
