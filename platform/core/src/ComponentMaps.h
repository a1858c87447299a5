// Lookups shared by the property and slot maps of components and systems:
// the same name rules as SceneItem's.
#pragma once

#include <string>

#include <morvex/Property.h>
#include <morvex/Slot.h>

namespace morvex {
namespace maps {

// "Name" matches "Name(float)"; a query with its own "(" must match whole.
inline bool SlotNameMatches(const std::string& fullName, const std::string& query) {
  if (fullName == query) return true;
  if (query.find('(') != std::string::npos) return false;
  return fullName.size() > query.size() && fullName[query.size()] == '(' &&
         fullName.compare(0, query.size(), query) == 0;
}

inline AbstractProperty* FindProperty(const PROPERTIES* list, const std::string& name, AbstractProperty::Type type) {
  if (list == nullptr) return nullptr;
  for (AbstractProperty* p : *list) {
    if (p != nullptr && p->GetName() == name && (type == AbstractProperty::UNDEFINED || p->GetType() == type)) return p;
  }
  return nullptr;
}

inline AbstractSlot* FindSlot(const Slots* list, const std::string& name, AbstractProperty::Type type) {
  if (list == nullptr) return nullptr;
  for (AbstractSlot* s : *list) {
    if (s != nullptr && SlotNameMatches(s->GetName(), name) &&
        (type == AbstractProperty::UNDEFINED || s->GetType() == type)) {
      return s;
    }
  }
  return nullptr;
}

// The first slot of that name and class gets the call.
template <class SlotT, class... A>
void Invoke(const Slots* list, const char* name, A&&... args) {
  if (name == nullptr || list == nullptr) return;
  const std::string query(name);
  for (AbstractSlot* s : *list) {
    if (s == nullptr || !SlotNameMatches(s->GetName(), query)) continue;
    if (auto* typed = dynamic_cast<SlotT*>(s)) {
      typed->Invoke(std::forward<A>(args)...);
      return;
    }
  }
}

// Void calls reach both kinds of void slot.
inline void InvokeVoid(const Slots* list, const char* name) {
  if (name == nullptr || list == nullptr) return;
  const std::string query(name);
  for (AbstractSlot* s : *list) {
    if (s == nullptr || !SlotNameMatches(s->GetName(), query)) continue;
    if (auto* plain = dynamic_cast<VoidSlot*>(s)) {
      plain->Invoke();
      return;
    }
    if (auto* itemSlot = dynamic_cast<VoidSlotForSceneItem*>(s)) {
      itemSlot->Invoke();
      return;
    }
  }
}

}  // namespace maps
}  // namespace morvex
