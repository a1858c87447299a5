#include <morvex/Signal.h>

#include <algorithm>

#include <morvex/SceneItem.h>

namespace morvex {

AbstractSignal::EmissionGuard::EmissionGuard(AbstractSignal& signal) : signal_(&signal), outer_(signal.emission_) {
  signal.emission_ = this;
}

AbstractSignal::EmissionGuard::~EmissionGuard() {
  if (!destroyed_) signal_->emission_ = outer_;
}

AbstractSignal::AbstractSignal(const std::string& name, bool isSystemSignal)
    : name_(name), isSystemSignal_(isSystemSignal) {}

AbstractSignal::~AbstractSignal() {
  // Emissions still running further up the stack must stop touching this signal.
  for (EmissionGuard* guard = emission_; guard != nullptr; guard = guard->outer_) guard->destroyed_ = true;
  const Slots slots = slots_;
  slots_.clear();
  for (AbstractSlot* slot : slots) slot->OnDisconnectedFrom(*this);
}

const std::string& AbstractSignal::GetName() const { return name_; }
AbstractProperty::Type AbstractSignal::GetType() const { return AbstractProperty::UNDEFINED; }
void AbstractSignal::SetIsSystemSignal(bool system) { isSystemSignal_ = system; }
bool AbstractSignal::GetIsSystemSignal() const { return isSystemSignal_; }

void AbstractSignal::Connect(AbstractSlot* slot) {
  if (slot == nullptr || IsConnected(slot)) return;
  slots_.push_back(slot);
  slot->OnConnectedTo(*this);
}

void AbstractSignal::Disconnect(AbstractSlot* slot) {
  auto it = std::find(slots_.begin(), slots_.end(), slot);
  if (it == slots_.end()) return;
  slots_.erase(it);
  slot->OnDisconnectedFrom(*this);
}

bool AbstractSignal::IsConnected(const AbstractSlot* slot) const {
  return std::find(slots_.begin(), slots_.end(), slot) != slots_.end();
}

void AbstractSignal::AssignSlots(const Slots& slots) {
  Slots living;
  for (AbstractSlot* slot : slots) {
    if (AbstractSlot::IsAlive(slot)) living.push_back(slot);
  }
  DropAllSlots();
  for (AbstractSlot* slot : living) Connect(slot);
}

void AbstractSignal::DropAllSlots() {
  const Slots slots = slots_;
  slots_.clear();
  for (AbstractSlot* slot : slots) slot->OnDisconnectedFrom(*this);
}

AbstractSceneItemSignal::AbstractSceneItemSignal(const std::string& name, bool flag) : AbstractSignal(name, flag) {}
AbstractSceneItemSignal::~AbstractSceneItemSignal() { SceneItem::UnwatchOwner(owner_, &owner_); }

void AbstractSceneItemSignal::Connect(AbstractSlot* slot) {
  if (slot == nullptr || IsConnected(slot)) return;
  AbstractSignal::Connect(slot);
  if (owner_ != nullptr) owner_->OnSignalConnectedToSlot(*this);
}

void AbstractSceneItemSignal::Disconnect(AbstractSlot* slot) {
  if (!IsConnected(slot)) return;
  AbstractSignal::Disconnect(slot);
  if (owner_ != nullptr) owner_->OnSignalDisconnectedFromSlot(*this);
}

void AbstractSceneItemSignal::SetSceneItem(SceneItem& item) { SetSceneItem(&item); }
void AbstractSceneItemSignal::SetSceneItem(SceneItem* item) {
  if (item == owner_) return;
  SceneItem::UnwatchOwner(owner_, &owner_);
  owner_ = item;
  SceneItem::WatchOwner(owner_, &owner_);
}
SceneItem* AbstractSceneItemSignal::GetSceneItem() { return owner_; }

AbstractSceneItemSignal& AbstractSceneItemSignal::operator=(const AbstractSceneItemSignal& other) {
  if (this == &other) return *this;
  DropAllSlots();
  SetIsSystemSignal(other.GetIsSystemSignal());
  for (AbstractSlot* slot : other.slots_) Connect(slot);
  return *this;
}

bool AbstractSceneItemSignal::IsBlocked() const { return owner_ != nullptr && owner_->BlockSignals(); }

VoidSignalForSceneItem::VoidSignalForSceneItem(const std::string& name, bool flag)
    : AbstractSceneItemSignal(name, flag) {}
VoidSignalForSceneItem::~VoidSignalForSceneItem() = default;
AbstractProperty::Type VoidSignalForSceneItem::GetType() const { return AbstractProperty::Void; }
void VoidSignalForSceneItem::Connect(AbstractSlot* slot) { AbstractSceneItemSignal::Connect(slot); }

void VoidSignalForSceneItem::Emit() {
  if (IsBlocked()) return;
  EmissionGuard guard(*this);
  const Slots snapshot = slots_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (guard.SignalDestroyed()) return;
    if (!IsConnected(*it)) continue;
    if (auto* itemSlot = dynamic_cast<VoidSlotForSceneItem*>(*it)) {
      itemSlot->Invoke();
    } else if (auto* plain = dynamic_cast<VoidSlot*>(*it)) {
      plain->Invoke();
    }
  }
}

}  // namespace morvex
