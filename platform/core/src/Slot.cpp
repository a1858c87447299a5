#include <morvex/Slot.h>

#include <algorithm>
#include <unordered_set>

#include <morvex/SceneItem.h>
#include <morvex/Signal.h>

namespace morvex {

namespace {

// Never destroyed, so that slots destroyed during static destruction find it.
std::unordered_set<const AbstractSlot*>& LiveSlots() {
  static auto* live = new std::unordered_set<const AbstractSlot*>;
  return *live;
}

}  // namespace

AbstractSlot::AbstractSlot(const std::string& fullName, bool isSystemSlot)
    : name_(fullName), isSystemSlot_(isSystemSlot) {
  LiveSlots().insert(this);
}

bool AbstractSlot::IsAlive(const AbstractSlot* slot) { return slot != nullptr && LiveSlots().count(slot) != 0; }

AbstractSlot::~AbstractSlot() {
  LiveSlots().erase(this);
  // Each Disconnect calls back OnDisconnectedFrom, which shrinks the list.
  while (!connectedTo_.empty()) {
    AbstractSignal* signal = connectedTo_.back();
    if (auto* itemSignal = dynamic_cast<AbstractSceneItemSignal*>(signal)) {
      itemSignal->Disconnect(this);
    } else {
      signal->Disconnect(this);
    }
    if (!connectedTo_.empty() && connectedTo_.back() == signal) connectedTo_.pop_back();
  }
}

const std::string& AbstractSlot::GetName() const { return name_; }
void AbstractSlot::SetIsSerializable(bool serializable) { isSerializable_ = serializable; }
bool AbstractSlot::GetIsSerializable() const { return isSerializable_; }
void AbstractSlot::SetIsSystemSlot(bool system) { isSystemSlot_ = system; }
bool AbstractSlot::GetIsSystemSlot() const { return isSystemSlot_; }

void AbstractSlot::OnConnectedTo(AbstractSignal& signal) {
  if (std::find(connectedTo_.begin(), connectedTo_.end(), &signal) == connectedTo_.end())
    connectedTo_.push_back(&signal);
}

void AbstractSlot::OnDisconnectedFrom(AbstractSignal& signal) {
  auto it = std::find(connectedTo_.begin(), connectedTo_.end(), &signal);
  if (it != connectedTo_.end()) connectedTo_.erase(it);
}

AbstractSceneItemSlot::AbstractSceneItemSlot(SceneItem* owner, const std::string& fullName, bool flag)
    : AbstractSlot(fullName, flag), owner_(owner) {
  SceneItem::WatchOwner(owner_, &owner_);
}
AbstractSceneItemSlot::~AbstractSceneItemSlot() { SceneItem::UnwatchOwner(owner_, &owner_); }
SceneItem* AbstractSceneItemSlot::GetOwner() const { return owner_; }
SceneItem* AbstractSceneItemSlot::GetSceneItem() const { return owner_; }

VoidSlotForSceneItem::VoidSlotForSceneItem(SceneItem* owner, const std::string& name, const SlotDelegate& slot,
                                           bool flag)
    : AbstractSceneItemSlot(owner, name + "(void)", flag), slot_(slot) {}
VoidSlotForSceneItem::~VoidSlotForSceneItem() = default;
AbstractProperty::Type VoidSlotForSceneItem::GetType() const { return AbstractProperty::Void; }
void VoidSlotForSceneItem::Invoke() { slot_(); }

VoidSlot::VoidSlot(const std::string& name, const SlotDelegate& slot, bool flag)
    : AbstractSlot(name + "(void)", flag), slot_(slot) {}
VoidSlot::~VoidSlot() = default;
AbstractProperty::Type VoidSlot::GetType() const { return AbstractProperty::Void; }
void VoidSlot::Invoke() { slot_(); }

}  // namespace morvex
