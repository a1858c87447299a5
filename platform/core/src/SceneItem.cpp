#include <morvex/SceneItem.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <algorithm>
#include <climits>

#include <morvex/AbstractComponent.h>
#include <morvex/Archive.h>
#include <morvex/ComponentFactory.h>
#include <morvex/BranchSceneItem.h>
#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneSerialiser.h>

#include "NestingDepth.h"

namespace morvex {

namespace {

const char* const kSourceFile = "SceneItem.cpp";

int& NextId() {
  static int next = 1;
  return next;
}

// The counter stops after SceneItem::MaxId: incrementing past it would
// overflow.
int TakeNextId() {
  int& next = NextId();
  if (next > SceneItem::MaxId) {
    MORVEX_THROW("SceneItem: no item ids left; the largest, " + std::to_string(SceneItem::MaxId) + ", is taken");
  }
  return next++;
}

enum RecordFlags : uint8_t {
  FlagStockObject = 1,
  FlagVisitChildren = 2,
  FlagRenderEmbedded = 4,
  FlagSerializeEmbedded = 8,
  KnownFlags = 15
};

[[noreturn]] void Fail(int line, const std::string& message) { throw Exception(kSourceFile, line, message); }

// The item description used in load errors.
std::string Describe(const SceneItem& item) {
  return "item " + std::to_string(item.GetId()) + " (type " + std::to_string(static_cast<int>(item.GetType())) +
         ", CLSID \"" + item.GetCLSID() + "\")";
}

// "Name" matches "Name(float)"; a query with its own "(" must match whole.
bool SlotNameMatches(const std::string& fullName, const std::string& query) {
  if (fullName == query) return true;
  if (query.find('(') != std::string::npos) return false;
  return fullName.size() > query.size() && fullName[query.size()] == '(' &&
         fullName.compare(0, query.size(), query) == 0;
}

// Pointers into items from outside them. Never destroyed, so that items and
// signals destroyed during static destruction still find them.
struct Watches {
  std::unordered_map<const SceneItem*, std::vector<SceneItem**>> owners;
  std::unordered_map<const void*, SceneItem*> ownLists;  // an item's own list -> the item
  std::unordered_map<const SceneItem*, std::unordered_set<SceneItem*>> borrowers;
  std::unordered_map<const SceneItem*, std::unordered_set<SceneItem*>> lenders;
};

Watches& TheWatches() {
  static Watches* watches = new Watches;
  return *watches;
}

}  // namespace

void SceneItem::SetNextIdForTests(int next) { NextId() = std::max(1, std::min(next, MaxId + 1)); }

void SceneItem::WatchOwner(SceneItem* item, SceneItem** owner) {
  if (item != nullptr) TheWatches().owners[item].push_back(owner);
}

void SceneItem::UnwatchOwner(SceneItem* item, SceneItem** owner) {
  if (item == nullptr) return;
  auto& owners = TheWatches().owners;
  auto it = owners.find(item);
  if (it == owners.end()) return;
  auto found = std::find(it->second.begin(), it->second.end(), owner);
  if (found != it->second.end()) it->second.erase(found);
  if (it->second.empty()) owners.erase(it);
}

void SceneItem::ListPointersChanged() {
  Watches& w = TheWatches();
  for (const void* list :
       {static_cast<const void*>(properties_), static_cast<const void*>(signals_), static_cast<const void*>(slots_)}) {
    auto it = w.ownLists.find(list);
    if (it == w.ownLists.end() || it->second == this) continue;
    w.borrowers[it->second].insert(this);
    w.lenders[this].insert(it->second);
  }
}

SceneItem::SceneItem(AbstractSceneItemFactory& factory)
    : properties_(&ownProperties_),
      signals_(&ownSignals_),
      slots_(&ownSlots_),
      onAboutToBeDestroyed_("AboutToBeDestroyed", true),
      onEmbeddedItemAdded_("EmbeddedItemAdded", true),
      onEmbeddedItemRemoved_("EmbeddedItemRemoved", true),
      factory_(&factory),
      id_(TakeNextId()) {
  onAboutToBeDestroyed_.SetSceneItem(*this);
  onEmbeddedItemAdded_.SetSceneItem(*this);
  onEmbeddedItemRemoved_.SetSceneItem(*this);
  Watches& w = TheWatches();
  w.ownLists[&ownProperties_] = this;
  w.ownLists[&ownSignals_] = this;
  w.ownLists[&ownSlots_] = this;
}

void SceneItem::ForgetPointersInto() {
  Watches& w = TheWatches();
  auto owners = w.owners.find(this);
  if (owners != w.owners.end()) {
    for (SceneItem** owner : owners->second) *owner = nullptr;
    w.owners.erase(owners);
  }
  auto borrowers = w.borrowers.find(this);
  if (borrowers != w.borrowers.end()) {
    for (SceneItem* borrower : borrowers->second) {
      if (borrower->properties_ == &ownProperties_) borrower->properties_ = nullptr;
      if (borrower->signals_ == &ownSignals_) borrower->signals_ = nullptr;
      if (borrower->slots_ == &ownSlots_) borrower->slots_ = nullptr;
      w.lenders[borrower].erase(this);
    }
    w.borrowers.erase(borrowers);
  }
  auto lenders = w.lenders.find(this);
  if (lenders != w.lenders.end()) {
    for (SceneItem* lender : lenders->second) w.borrowers[lender].erase(this);
    w.lenders.erase(lenders);
  }
  w.ownLists.erase(&ownProperties_);
  w.ownLists.erase(&ownSignals_);
  w.ownLists.erase(&ownSlots_);
}

SceneItem::~SceneItem() {
  AnnounceDestruction();
  components_.clear();
  SDK::GetInstance().DestroyEntity(entity_);
  for (AbstractSlot* slot : ownSlots_) delete slot;
  ownSlots_.clear();
  for (AbstractProperty* property : ownProperties_) delete property;
  ownProperties_.clear();
  SceneItems embedded;
  embedded.swap(embeddedItems_);
  for (auto it = embedded.rbegin(); it != embedded.rend(); ++it) {
    (*it)->embeddedParent_ = nullptr;
    (*it)->Release();
  }
  ForgetPointersInto();
}

void SceneItem::AnnounceDestruction() {
  if (announcedDestruction_) return;
  announcedDestruction_ = true;
  onAboutToBeDestroyed_.Emit(*this);
  SDK::GetInstance().ForgetSceneItem(*this);
  if (parent_ != nullptr) {
    parent_->ForgetChild(*this);
    parent_ = nullptr;
  }
  if (embeddedParent_ != nullptr) {
    SceneItems& list = embeddedParent_->embeddedItems_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    embeddedParent_ = nullptr;
  }
}

void SceneItem::Destroy() {
  AnnounceDestruction();
  RCObject::Destroy();
}

void SceneItem::AddRef() { RCObject::AddRef(); }
void SceneItem::Release() { RCObject::Release(); }
void SceneItem::SetDestroyWhenReleased(bool destroy) { destroyWhenReleased_ = destroy; }
bool SceneItem::GetDestroyWhenReleased() const { return destroyWhenReleased_; }

SceneItemType SceneItem::GetType() const { return factory_->GetType(); }
std::string SceneItem::GetTypeName() const { return factory_->GetTypeName(); }
int SceneItem::GetCurrentFrameworkVersion() const { return 1; }
int SceneItem::GetCurrentVersion() const { return 1; }

SceneItem* SceneItem::Clone() const {
  SceneItem* clone = factory_->Create();
  if (clone == nullptr) return nullptr;
  clone->EnsureMaps();
  *clone = *this;
  return clone;
}

void SceneItem::SetIsStockObject(bool stock) { isStockObject_ = stock; }
void SceneItem::SetHasChanged(bool changed) { hasChanged_ = changed; }
bool SceneItem::GetIsBranch() const { return false; }
bool SceneItem::GetIsSceneManager() const { return false; }
bool SceneItem::GetIsMouseListener() const { return false; }
bool SceneItem::GetIsWindowListener() const { return false; }
bool SceneItem::GetIsKeyboardListener() const { return false; }
bool SceneItem::GetIsCamera() const { return false; }
bool SceneItem::GetIsCameraObserver() const { return false; }
bool SceneItem::GetIsPickableSceneItem() const { return false; }
void SceneItem::Render2Pre(double, IRenderer&) {}
void SceneItem::RenderEnqueue(double, IRenderer&) {}
void SceneItem::Render(double, IRenderer&) {}
void SceneItem::RenderPost(double, IRenderer&) {}
void SceneItem::Render2Post(double, IRenderer&) {}
void SceneItem::ResetRendererState(IRenderer&) {}
void SceneItem::OnSignalConnectedToSlot(const AbstractSignal&) {}
void SceneItem::OnSignalDisconnectedFromSlot(const AbstractSignal&) {}

SceneItem& SceneItem::operator=(const SceneItem& other) {
  if (&other == this) return *this;
  instanceName_ = other.instanceName_;
  SetIsStockObject(other.GetIsStockObject());
  SetVisitChildren(other.GetVisitChildren());
  SetShouldRenderEmbeddedItems(other.GetShouldRenderEmbeddedItems());
  SetShouldSerializeEmbeddedItems(other.GetShouldSerializeEmbeddedItems());
  return *this;
}

void SceneItem::Serialize(Archive& archive) {
  const bool wasSerializing = isSerializing_;
  isSerializing_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{isSerializing_, wasSerializing};

  if (!archive.IsLoading()) {
    for (AbstractComponent* component : components_) {
      if (component->GetFactory() == nullptr) {
        Fail(__LINE__, "SceneItem: cannot save a component of " + Describe(*this) + " that no factory made");
      }
    }
    archive.WriteInt32(static_cast<int32_t>(GetType()));
    archive.WriteString(GetCLSID());
    archive.WriteInt32(GetCurrentFrameworkVersion());
    archive.WriteInt32(GetCurrentVersion());
    archive.WriteInt32(id_);
    archive.WriteString(instanceName_);
    uint8_t flags = 0;
    if (GetIsStockObject()) flags |= FlagStockObject;
    if (GetVisitChildren()) flags |= FlagVisitChildren;
    if (GetShouldRenderEmbeddedItems()) flags |= FlagRenderEmbedded;
    if (shouldSerializeEmbeddedItems_) flags |= FlagSerializeEmbedded;
    archive.WriteByte(flags);
    archive.WriteInt32(static_cast<int32_t>(components_.size()));
    for (AbstractComponent* component : components_) {
      archive.WriteString(component->GetFactory()->GetCLSID());
      component->Serialize(archive);
    }
    if (shouldSerializeEmbeddedItems_) {
      SceneItems saved;
      for (SceneItem* item : embeddedItems_) {
        if (!item->GetIsStockObject()) saved.push_back(item);
      }
      archive.WriteInt32(static_cast<int32_t>(saved.size()));
      for (SceneItem* item : saved) {
        NestingLevel level("save");
        item->Serialize(archive);
      }
    }
    return;
  }

  int32_t frameworkVersion = 0, version = 0, savedId = 0;
  archive.ReadInt32(frameworkVersion);
  archive.ReadInt32(version);
  archive.ReadInt32(savedId);
  if (savedId <= 0 || savedId > MaxId) {
    Fail(__LINE__, "SceneItem: invalid id " + std::to_string(savedId) + " in a record of type " +
                       std::to_string(static_cast<int>(GetType())) + ", CLSID \"" + GetCLSID() + "\"");
  }
  hasLoadedVersions_ = true;
  loadedFrameworkVersion_ = frameworkVersion;
  loadedVersion_ = version;
  id_ = savedId;
  if (NextId() <= savedId) NextId() = savedId + 1;
  if (SceneSerialiser* serialiser = archive.GetSceneSerialiser()) serialiser->RegisterLoadedItem(savedId, *this);

  archive.ReadString(instanceName_);
  uint8_t flags = 0;
  archive.ReadByte(flags);
  if ((flags & ~KnownFlags) != 0) {
    Fail(__LINE__, "SceneItem: unknown flag bits " + std::to_string(flags & ~KnownFlags) + " in the record of " +
                       Describe(*this));
  }
  SetIsStockObject((flags & FlagStockObject) != 0);
  SetVisitChildren((flags & FlagVisitChildren) != 0);
  SetShouldRenderEmbeddedItems((flags & FlagRenderEmbedded) != 0);
  SetShouldSerializeEmbeddedItems((flags & FlagSerializeEmbedded) != 0);

  // A component record is at least its factory's CLSID and two versions.
  const int32_t components = archive.ReadCount("component", 12);
  for (int32_t i = 0; i < components; ++i) AbstractComponent::Unserialize(*this, archive);
  if ((flags & FlagSerializeEmbedded) != 0) {
    const int32_t count = archive.ReadCount("embedded item", MinimumRecordSize);
    for (int32_t i = 0; i < count; ++i) AddEmbeddedItem(*Unserialize(archive));
  }
}

SceneItem* SceneItem::Unserialize(Archive& archive) {
  if (!archive.IsLoading()) Fail(__LINE__, "SceneItem::Unserialize: the archive is not loading");
  NestingLevel level("load");
  int32_t type = 0;
  std::string clsid;
  archive.ReadInt32(type);
  archive.ReadString(clsid);
  SceneItem* item = SDK::GetInstance().CreateSceneItem(static_cast<SceneItemType>(type), "", clsid);
  if (item == nullptr) {
    Fail(__LINE__,
         "SceneItem::Unserialize: no factory for item type " + std::to_string(type) + " with CLSID \"" + clsid + "\"");
  }
  try {
    item->EnsureMaps();
    item->Serialize(archive);
  } catch (...) {
    item->Destroy();
    throw;
  }
  return item;
}

// A component may take itself off the item while it resolves.
void SceneItem::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  const Components components = components_;
  for (AbstractComponent* component : components) {
    if (std::find(components_.begin(), components_.end(), component) != components_.end()) {
      component->OnSceneItemsLoaded(serialiser);
    }
  }
}
bool SceneItem::OnSceneLoaded(SceneSerialiser&) { return true; }
BoundedObject* SceneItem::GetBoundedObject() { return nullptr; }
BoundedObject* SceneItem::GetBoundedObjectInWorld() { return nullptr; }

bool SceneItem::Accept(std::function<bool(SceneItem&)> visit) { return !visit || visit(*this); }

void SceneItem::Accept(std::function<void(SceneItem&)> enter, std::function<void(SceneItem&)> leave) {
  if (enter) enter(*this);
  if (leave) leave(*this);
}

bool SceneItem::Accept(std::function<bool(SceneItem&)> enter, std::function<bool(SceneItem&)> leave,
                       std::function<bool(SceneItem&)>, std::unordered_set<SceneItem*> visited) {
  if (!visited.insert(this).second) return true;
  if (enter && !enter(*this)) return false;
  return !leave || leave(*this);
}

bool SceneItem::AcceptBackwards(std::function<bool(SceneItem&)> visit, bool includeSelf) {
  if (!visit) return true;
  if (includeSelf && !visit(*this)) return false;
  for (SceneItem* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->GetParent()) {
    if (!visit(*ancestor)) return false;
  }
  return true;
}

bool SceneItem::AcceptVisitEmbeddedItems(std::function<bool(SceneItem&)> visit) {
  if (visit && !visit(*this)) return false;
  const SceneItems embedded = embeddedItems_;
  for (SceneItem* item : embedded) {
    if (!item->AcceptVisitEmbeddedItems(visit)) return false;
  }
  return true;
}

SceneItem* SceneItem::GetPrevious() const {
  const int index = GetIndex();
  return index > 0 ? parent_->GetChildAtIndex(index - 1) : nullptr;
}

SceneItem* SceneItem::GetNext() {
  const int index = GetIndex();
  return index >= 0 ? parent_->GetChildAtIndex(index + 1) : nullptr;
}

int SceneItem::GetChildCount() const { return 0; }
bool SceneItem::HasChildren() const { return false; }
SceneItem* SceneItem::GetChildAtIndex(int) const { return nullptr; }
bool SceneItem::Contains(SceneItem&) const { return false; }
bool SceneItem::GetVisitChildren() const { return visitChildren_; }
void SceneItem::SetVisitChildren(bool visit) { visitChildren_ = visit; }
void SceneItem::InsertChildAtIndex(SceneItem&, int) {}
SceneItem* SceneItem::RemoveChild(SceneItem&, bool) { return nullptr; }
void SceneItem::Remove(const std::string&, bool, bool) {}
void SceneItem::OnAddedTo(SceneItem&) {}
void SceneItem::OnRemovedFrom(SceneItem&) {}
void SceneItem::OnAboutToMove() {}
void SceneItem::OnMoved() {}

void SceneItem::AddEmbeddedItem(SceneItem& item) {
  for (SceneItem* owner = this; owner != nullptr; owner = owner->embeddedParent_) {
    if (owner == &item) return;
  }
  if (item.embeddedParent_ == this) return;
  item.AddRef();
  if (item.embeddedParent_ != nullptr) item.embeddedParent_->RemoveEmbeddedItem(item);
  embeddedItems_.push_back(&item);
  item.SetEmbeddedParent(this);
  onEmbeddedItemAdded_.Emit(item);
}

void SceneItem::RemoveEmbeddedItem(SceneItem& item) {
  auto it = std::find(embeddedItems_.begin(), embeddedItems_.end(), &item);
  if (it == embeddedItems_.end()) return;
  embeddedItems_.erase(it);
  item.SetEmbeddedParent(nullptr);
  onEmbeddedItemRemoved_.Emit(item);
  item.Release();
}

bool SceneItem::HasEmbeddedItems() const { return !embeddedItems_.empty(); }
int SceneItem::GetEmbeddedItemCount() const { return static_cast<int>(embeddedItems_.size()); }

SceneItem* SceneItem::GetEmbeddedItemAtIndex(int index) const {
  if (index < 0 || index >= GetEmbeddedItemCount()) return nullptr;
  return embeddedItems_[static_cast<size_t>(index)];
}

bool SceneItem::RendersEmbeddedItems() const { return false; }
bool SceneItem::GetShouldRenderEmbeddedItems() const { return shouldRenderEmbeddedItems_; }
void SceneItem::SetShouldRenderEmbeddedItems(bool render) { shouldRenderEmbeddedItems_ = render; }

void SceneItem::ExtendPropertyMap() {
  if (properties_ == nullptr) return;
  properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::STRING>(
      "Name", Delegate0<const std::string&>(this, &SceneItem::GetInstanceName),
      Delegate1<const std::string&, void>(this, &SceneItem::SetInstanceName)));
}

int SceneItem::GetCountOfProperties() {
  EnsurePropertyMap();
  return properties_ == nullptr ? 0 : static_cast<int>(properties_->size());
}

AbstractProperty* SceneItem::GetPropertyAtIndex(int index) {
  if (index < 0 || index >= GetCountOfProperties()) return nullptr;
  return (*properties_)[static_cast<size_t>(index)];
}

void SceneItem::ExtendSignalMap() {
  if (signals_ == nullptr) return;
  signals_->push_back(&onAboutToBeDestroyed_);
  signals_->push_back(&onEmbeddedItemAdded_);
  signals_->push_back(&onEmbeddedItemRemoved_);
}

void SceneItem::ExtendSlotMap() {}

template <class SlotT, class... A>
void SceneItem::InvokeTypedSlot(const char* name, A&&... args) {
  if (name == nullptr) return;
  EnsureSlotMap();
  if (slots_ == nullptr) return;
  const std::string query(name);
  for (AbstractSlot* slot : *slots_) {
    if (slot == nullptr || !SlotNameMatches(slot->GetName(), query)) continue;
    if (auto* typed = dynamic_cast<SlotT*>(slot)) {
      typed->Invoke(std::forward<A>(args)...);
      return;
    }
  }
}

void SceneItem::InvokeVoidSlot(const char* name) {
  if (name == nullptr) return;
  EnsureSlotMap();
  if (slots_ == nullptr) return;
  const std::string query(name);
  for (AbstractSlot* slot : *slots_) {
    if (slot == nullptr || !SlotNameMatches(slot->GetName(), query)) continue;
    if (auto* itemSlot = dynamic_cast<VoidSlotForSceneItem*>(slot)) {
      itemSlot->Invoke();
      return;
    }
    if (auto* plain = dynamic_cast<VoidSlot*>(slot)) {
      plain->Invoke();
      return;
    }
  }
}

void SceneItem::InvokeIntSlot(const char* name, int v) { InvokeTypedSlot<TypedSceneItemSlot<int>>(name, v); }
void SceneItem::InvokeFloatSlot(const char* name, float v) { InvokeTypedSlot<TypedSceneItemSlot<float>>(name, v); }
void SceneItem::InvokeDoubleSlot(const char* name, double v) { InvokeTypedSlot<TypedSceneItemSlot<double>>(name, v); }
void SceneItem::InvokeVector2Slot(const char* name, const Vector2& v) {
  InvokeTypedSlot<TypedSceneItemSlot<const Vector2&>>(name, v);
}
void SceneItem::InvokeVector3Slot(const char* name, const Vector3& v) {
  InvokeTypedSlot<TypedSceneItemSlot<const Vector3&>>(name, v);
}
void SceneItem::InvokeVector4Slot(const char* name, const Vector4& v) {
  InvokeTypedSlot<TypedSceneItemSlot<const Vector4&>>(name, v);
}

int SceneItem::GetId() const { return id_; }
int SceneItem::GetFrameworkVersion() const {
  return hasLoadedVersions_ ? loadedFrameworkVersion_ : GetCurrentFrameworkVersion();
}
int SceneItem::GetVersion() const { return hasLoadedVersions_ ? loadedVersion_ : GetCurrentVersion(); }
unsigned short SceneItem::GetStockObjectId() const { return stockObjectId_; }
bool SceneItem::GetIsStockObject() const { return isStockObject_; }
std::string SceneItem::GetCLSID() const { return factory_->GetCLSID(); }
const std::string& SceneItem::GetInstanceName() const { return instanceName_; }
void SceneItem::SetInstanceName(const std::string& name) { instanceName_ = name; }
bool SceneItem::GetIsSerializing() const { return isSerializing_; }
bool SceneItem::GetHasChanged() const { return hasChanged_; }

SceneItem* SceneItem::GetRoot() const {
  const SceneItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return const_cast<SceneItem*>(root);
}

int SceneItem::GetDepth() const {
  int depth = 0;
  for (const SceneItem* item = parent_; item != nullptr; item = item->parent_) ++depth;
  return depth;
}

int SceneItem::GetIndex() const {
  if (parent_ == nullptr) return -1;
  const SceneItems& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

BranchSceneItem* SceneItem::GetParent() const { return parent_; }
void SceneItem::SetParent(BranchSceneItem* parent) { parent_ = parent; }

SceneItem* SceneItem::Find(int id) {
  SceneItem* found = nullptr;
  Accept([&](SceneItem& item) {
    if (item.GetId() != id) return true;
    found = &item;
    return false;
  });
  return found;
}

SceneItem* SceneItem::Find(const std::string& name, bool recursive) {
  if (instanceName_ == name) return this;
  for (int i = 0, n = GetChildCount(); i < n; ++i) {
    SceneItem* child = GetChildAtIndex(i);
    if (child == nullptr) continue;
    SceneItem* found = recursive ? child->Find(name, true) : (child->instanceName_ == name ? child : nullptr);
    if (found != nullptr) return found;
  }
  return nullptr;
}

void SceneItem::Find(const std::string& name, SceneItems& out, bool recursive) {
  if (instanceName_ == name) out.push_back(this);
  for (int i = 0, n = GetChildCount(); i < n; ++i) {
    SceneItem* child = GetChildAtIndex(i);
    if (child == nullptr) continue;
    if (recursive) {
      child->Find(name, out, true);
    } else if (child->instanceName_ == name) {
      out.push_back(child);
    }
  }
}

void SceneItem::Find(SceneItemType type, const std::string& clsid, SceneItems& out) {
  Accept([&](SceneItem& item) {
    if ((type == SceneItemType::Undefined || item.GetType() == type) && (clsid.empty() || item.GetCLSID() == clsid)) {
      out.push_back(&item);
    }
    return true;
  });
}

void SceneItem::ReleaseLater() { SDK::GetInstance().ReleaseLater(*this); }

Components& SceneItem::GetComponents() { return components_; }

entityx::Entity SceneItem::GetEntity() {
  if (!entity_.valid()) entity_ = SDK::GetInstance().GetEntityManager().create();
  return entity_;
}

void SceneItem::RemoveComponent(AbstractComponent& component) {
  components_.erase(std::remove(components_.begin(), components_.end(), &component), components_.end());
}

AbstractSceneItemFactory& SceneItem::GetFactory() const { return *factory_; }

bool SceneItem::operator==(const SceneItem& other) const { return this == &other; }
bool SceneItem::GetShouldSerializeEmbeddedItems() const { return shouldSerializeEmbeddedItems_; }
void SceneItem::SetShouldSerializeEmbeddedItems(bool serialize) { shouldSerializeEmbeddedItems_ = serialize; }

bool SceneItem::HasSceneManageableEmbeddedItems() const {
  return std::any_of(embeddedItems_.begin(), embeddedItems_.end(),
                     [](const SceneItem* item) { return item->GetIsPickableSceneItem(); });
}

void SceneItem::SetEmbeddedParent(SceneItem* parent) { embeddedParent_ = parent; }
SceneItem* SceneItem::GetEmbeddedParent() const { return embeddedParent_; }
bool SceneItem::GetIsEmbeddedItem() const { return embeddedParent_ != nullptr; }

void SceneItem::EnsurePropertyMap() {
  if (propertyMapBuilt_) return;
  propertyMapBuilt_ = true;
  ExtendPropertyMap();
}

void SceneItem::EnsureSignalMap() {
  if (signalMapBuilt_) return;
  signalMapBuilt_ = true;
  ExtendSignalMap();
}

void SceneItem::EnsureSlotMap() {
  if (slotMapBuilt_) return;
  slotMapBuilt_ = true;
  ExtendSlotMap();
}

void SceneItem::EnsureMaps() {
  EnsurePropertyMap();
  EnsureSignalMap();
  EnsureSlotMap();
}

AbstractProperty* SceneItem::GetPropertyByName(const std::string& name, AbstractProperty::Type type) {
  EnsurePropertyMap();
  if (properties_ == nullptr) return nullptr;
  for (AbstractProperty* property : *properties_) {
    if (property != nullptr && property->GetName() == name &&
        (type == AbstractProperty::UNDEFINED || property->GetType() == type)) {
      return property;
    }
  }
  return nullptr;
}

PROPERTIES& SceneItem::GetProperties() {
  EnsurePropertyMap();
  static PROPERTIES empty;
  if (properties_ == nullptr) {
    empty.clear();
    return empty;
  }
  return *properties_;
}

AbstractSignal* SceneItem::GetSignalByName(const std::string& name, AbstractProperty::Type type) {
  EnsureSignalMap();
  if (signals_ == nullptr) return nullptr;
  for (AbstractSignal* signal : *signals_) {
    if (signal != nullptr && signal->GetName() == name &&
        (type == AbstractProperty::UNDEFINED || signal->GetType() == type)) {
      return signal;
    }
  }
  return nullptr;
}

int SceneItem::GetSignalCount() {
  EnsureSignalMap();
  return signals_ == nullptr ? 0 : static_cast<int>(signals_->size());
}

AbstractSignal* SceneItem::GetSignalAtIndex(int index) {
  if (index < 0 || index >= GetSignalCount()) return nullptr;
  return (*signals_)[static_cast<size_t>(index)];
}

Signals& SceneItem::GetSignals() {
  EnsureSignalMap();
  static Signals empty;
  if (signals_ == nullptr) {
    empty.clear();
    return empty;
  }
  return *signals_;
}

AbstractSlot* SceneItem::GetSlotByName(const std::string& name, AbstractProperty::Type type) {
  EnsureSlotMap();
  if (slots_ == nullptr) return nullptr;
  for (AbstractSlot* slot : *slots_) {
    if (slot != nullptr && SlotNameMatches(slot->GetName(), name) &&
        (type == AbstractProperty::UNDEFINED || slot->GetType() == type)) {
      return slot;
    }
  }
  return nullptr;
}

void SceneItem::GetSlotsByType(AbstractProperty::Type type, Slots& out) {
  EnsureSlotMap();
  if (slots_ == nullptr) return;
  for (AbstractSlot* slot : *slots_) {
    if (slot != nullptr && (type == AbstractProperty::UNDEFINED || slot->GetType() == type)) out.push_back(slot);
  }
}

int SceneItem::GetSlotCount() {
  EnsureSlotMap();
  return slots_ == nullptr ? 0 : static_cast<int>(slots_->size());
}

AbstractSlot* SceneItem::GetSlotAtIndex(int index) {
  if (index < 0 || index >= GetSlotCount()) return nullptr;
  return (*slots_)[static_cast<size_t>(index)];
}

Slots& SceneItem::GetSlots() {
  EnsureSlotMap();
  static Slots empty;
  if (slots_ == nullptr) {
    empty.clear();
    return empty;
  }
  return *slots_;
}

bool SceneItem::BlockSignals() const { return blockSignals_; }
void SceneItem::BlockSignals(bool block) { blockSignals_ = block; }

}  // namespace morvex
