#include <morvex/Slot.h>

#include <algorithm>

#include <morvex/Signal.h>

namespace morvex {

AbstractSlot::AbstractSlot(const std::string& fullName, bool isSystemSlot)
    : name_(fullName), isSystemSlot_(isSystemSlot) {}

AbstractSlot::~AbstractSlot() {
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
    : AbstractSlot(fullName, flag), owner_(owner) {}
AbstractSceneItemSlot::~AbstractSceneItemSlot() = default;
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
