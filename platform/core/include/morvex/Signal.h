// Signals: named lists of connected slots. Emission calls the slots last
// connected first and walks a snapshot, so a slot may connect, disconnect or
// destroy slots (or the signal itself) while it runs. A signal whose owner
// item blocks signals emits nothing.
#pragma once

#include <string>
#include <vector>

#include <morvex/Property.h>
#include <morvex/Slot.h>
#include <morvex/Types.h>

namespace morvex {

class AbstractSignal {
 public:
  using Slots = std::vector<AbstractSlot*>;
  AbstractSignal(const std::string& name, bool isSystemSignal);
  AbstractSignal(const AbstractSignal&) = delete;
  AbstractSignal& operator=(const AbstractSignal&) = delete;
  virtual ~AbstractSignal();  // tells connected slots they are disconnected
  const std::string& GetName() const;
  virtual AbstractProperty::Type GetType() const;  // UNDEFINED here
  void SetIsSystemSignal(bool);
  bool GetIsSystemSignal() const;
  void Connect(AbstractSlot*);     // null ignored; a slot is connected at most once
  void Disconnect(AbstractSlot*);  // not connected: nothing
  bool IsConnected(const AbstractSlot*) const;
  // Replaces the connections by the living slots of a list, connected in its
  // order as Connect does, so each slot knows the signal and leaves it when
  // destroyed.
  void AssignSlots(const Slots&);
  Slots slots_;  // in connection order

 protected:
  // Watches one emission for the destruction of the signal it walks.
  class EmissionGuard {
   public:
    explicit EmissionGuard(AbstractSignal&);
    ~EmissionGuard();
    EmissionGuard(const EmissionGuard&) = delete;
    EmissionGuard& operator=(const EmissionGuard&) = delete;
    bool SignalDestroyed() const { return destroyed_; }

   private:
    friend class AbstractSignal;
    AbstractSignal* signal_;
    EmissionGuard* outer_;
    bool destroyed_ = false;
  };

  // Leaves the list without telling the slot (the slot copy is being replaced).
  void DropAllSlots();

 private:
  std::string name_;
  bool isSystemSignal_;
  EmissionGuard* emission_ = nullptr;
};

class AbstractSceneItemSignal : public AbstractSignal {
 public:
  AbstractSceneItemSignal(const std::string& name, bool flag);
  ~AbstractSceneItemSignal() override;
  // Also tell the owner item OnSignalConnectedToSlot / OnSignalDisconnectedFromSlot.
  void Connect(AbstractSlot*);
  void Disconnect(AbstractSlot*);
  void SetSceneItem(SceneItem&);
  void SetSceneItem(SceneItem*);
  SceneItem* GetSceneItem();
  // Copies the slot list and flags; keeps its own name and owner.
  AbstractSceneItemSignal& operator=(const AbstractSceneItemSignal&);

 protected:
  bool IsBlocked() const;  // the owner item blocks signals

 private:
  SceneItem* owner_ = nullptr;
};

class VoidSignalForSceneItem : public AbstractSceneItemSignal {
 public:
  VoidSignalForSceneItem(const std::string& name, bool flag);
  ~VoidSignalForSceneItem() override;
  AbstractProperty::Type GetType() const override;  // Void
  void Connect(AbstractSlot*);
  void Emit();  // void slots are invoked; other slots are skipped
};

template <class T>
class TypedSceneItemSignal : public AbstractSceneItemSignal {
 public:
  TypedSceneItemSignal(const std::string& name, bool flag) : AbstractSceneItemSignal(name, flag) {}
  AbstractProperty::Type GetType() const override { return SlotArgument<T>::code; }
  // Slots of the same argument type get the value; void slots are invoked without it.
  void Emit(T v) {
    // Most signals of most items have no listener: nothing to walk then.
    if (slots_.empty() || IsBlocked()) return;
    EmissionGuard guard(*this);
    const Slots snapshot = slots_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      if (guard.SignalDestroyed()) return;
      if (!IsConnected(*it)) continue;
      if (auto* typed = dynamic_cast<TypedSceneItemSlot<T>*>(*it)) {
        typed->Invoke(v);
      } else if (auto* itemSlot = dynamic_cast<VoidSlotForSceneItem*>(*it)) {
        itemSlot->Invoke();
      } else if (auto* plain = dynamic_cast<VoidSlot*>(*it)) {
        plain->Invoke();
      }
    }
  }
};

using SceneItemSignalForSceneItem = TypedSceneItemSignal<SceneItem&>;
using Vector3SignalForSceneItem = TypedSceneItemSignal<const Vector3&>;
using doubleSignalForSceneItem = TypedSceneItemSignal<double>;

}  // namespace morvex
