// The base of every item of a scene: identity (id, name, versions, factory),
// place in the tree, embedded items, components, property, signal and slot
// maps, serialisation and destruction notices.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include <entityx/Entity.h>
#include <morvex/Property.h>
#include <morvex/RCObject.h>
#include <morvex/Signal.h>
#include <morvex/Slot.h>
#include <morvex/Types.h>

namespace morvex {

class SceneItem : public RCObject {
 public:
  // Stores the factory; the id comes from a process-wide counter starting at 1.
  explicit SceneItem(AbstractSceneItemFactory&);
  SceneItem(const SceneItem&) = delete;

  void AddRef() override;
  void Release() override;
  void SetDestroyWhenReleased(bool) override;
  bool GetDestroyWhenReleased() const override;  // default true
  // Public: delete hooks and tests delete items directly. Emits
  // onAboutToBeDestroyed_ and leaves the registries when Destroy() did not,
  // deletes the entries of the item's own property and slot lists and
  // releases its embedded items.
  ~SceneItem() override;
  // Emits onAboutToBeDestroyed_ once, leaves the SDK's registries, the parent's
  // child list and the embedded parent's list (without releasing), then deletes.
  void Destroy() override;

  virtual SceneItemType GetType() const;
  virtual std::string GetTypeName() const;
  virtual int GetCurrentFrameworkVersion() const;  // 1
  virtual int GetCurrentVersion() const;           // 1
  // The factory's Create() and then the virtual assignment; count 0, no parent.
  virtual SceneItem* Clone() const;
  virtual void SetIsStockObject(bool);
  virtual void SetHasChanged(bool);
  virtual bool GetIsBranch() const;
  virtual bool GetIsSceneManager() const;
  virtual bool GetIsMouseListener() const;
  virtual bool GetIsWindowListener() const;
  virtual bool GetIsKeyboardListener() const;
  virtual bool GetIsCamera() const;
  virtual bool GetIsCameraObserver() const;
  virtual bool GetIsPickableSceneItem() const;
  virtual void Render2Pre(double time, IRenderer&);
  virtual void RenderEnqueue(double time, IRenderer&);
  virtual void Render(double time, IRenderer&);
  virtual void RenderPost(double time, IRenderer&);
  virtual void Render2Post(double time, IRenderer&);
  virtual void ResetRendererState(IRenderer&);
  virtual void OnSignalConnectedToSlot(const AbstractSignal&);
  virtual void OnSignalDisconnectedFromSlot(const AbstractSignal&);
  // Copies the instance name and the record flags; not the id, children or components.
  virtual SceneItem& operator=(const SceneItem&);
  // Saving writes the whole record, header (type, CLSID) first. Loading reads
  // everything after the header, which SceneItem::Unserialize has consumed:
  // the item adopts the saved id and registers with the archive's serialiser.
  virtual void Serialize(Archive&);
  virtual void OnSceneItemsLoaded(SceneSerialiser&);
  virtual bool OnSceneLoaded(SceneSerialiser&);      // true
  virtual BoundedObject* GetBoundedObject();         // null here
  virtual BoundedObject* GetBoundedObjectInWorld();  // null here
  // Pre-order over the item and its descendants; a false result stops the
  // walk and is returned.
  virtual bool Accept(std::function<bool(SceneItem&)> visit);
  virtual void Accept(std::function<void(SceneItem&)> enter, std::function<void(SceneItem&)> leave);
  // enter false: stop; visitChildren false: the item's children are skipped;
  // leave false: stop. Items already in visited are skipped.
  virtual bool Accept(std::function<bool(SceneItem&)> enter, std::function<bool(SceneItem&)> leave,
                      std::function<bool(SceneItem&)> visitChildren, std::unordered_set<SceneItem*> visited);
  // The item (when includeSelf), then its parent, up to the root.
  virtual bool AcceptBackwards(std::function<bool(SceneItem&)>, bool includeSelf);
  // Like Accept, visiting each item's embedded items right after the item.
  virtual bool AcceptVisitEmbeddedItems(std::function<bool(SceneItem&)>);
  virtual SceneItem* GetPrevious() const;  // siblings; none: null
  virtual SceneItem* GetNext();
  virtual int GetChildCount() const;
  virtual bool HasChildren() const;
  virtual SceneItem* GetChildAtIndex(int) const;
  virtual bool Contains(SceneItem&) const;
  virtual bool GetVisitChildren() const;
  virtual void SetVisitChildren(bool);
  virtual void InsertChildAtIndex(SceneItem&, int index);    // leaf: nothing
  virtual SceneItem* RemoveChild(SceneItem&, bool release);  // leaf: null
  // Removes every child (recursive: every descendant) named name; the
  // defaults search all descendants and release nothing.
  virtual void Remove(const std::string& name, bool recursive = true, bool release = false);
  virtual void OnAddedTo(SceneItem&);
  virtual void OnRemovedFrom(SceneItem&);
  virtual void OnAboutToMove();
  virtual void OnMoved();
  // Holds a reference, sets the embedded parent and emits onEmbeddedItemAdded_.
  // The item itself, an item already embedded here, or one of the item's
  // embedding ancestors: ignored.
  virtual void AddEmbeddedItem(SceneItem&);
  // Emits onEmbeddedItemRemoved_, then releases; not embedded here: nothing.
  virtual void RemoveEmbeddedItem(SceneItem&);
  virtual bool HasEmbeddedItems() const;
  virtual int GetEmbeddedItemCount() const;
  virtual SceneItem* GetEmbeddedItemAtIndex(int) const;  // bad index: null
  virtual bool RendersEmbeddedItems() const;             // false: the traversal renders them
  virtual bool GetShouldRenderEmbeddedItems() const;     // default true
  virtual void SetShouldRenderEmbeddedItems(bool);
  virtual void ExtendPropertyMap();  // "Name"
  virtual int GetCountOfProperties();
  virtual AbstractProperty* GetPropertyAtIndex(int);
  virtual void ExtendSignalMap();  // the three item signals
  virtual void ExtendSlotMap();    // nothing here
  // Slot lookup by full name (or by the name before "("); null name or no
  // slot taking that argument: nothing.
  virtual void InvokeVoidSlot(const char* name);
  virtual void InvokeIntSlot(const char* name, int);
  virtual void InvokeFloatSlot(const char* name, float);
  virtual void InvokeDoubleSlot(const char* name, double);
  virtual void InvokeVector2Slot(const char* name, const Vector2&);
  virtual void InvokeVector3Slot(const char* name, const Vector3&);
  virtual void InvokeVector4Slot(const char* name, const Vector4&);

  int GetId() const;
  int GetFrameworkVersion() const;  // the loaded record's, else the current one
  int GetVersion() const;
  unsigned short GetStockObjectId() const;
  bool GetIsStockObject() const;
  std::string GetCLSID() const;
  const std::string& GetInstanceName() const;
  void SetInstanceName(const std::string&);
  bool GetIsSerializing() const;
  bool GetHasChanged() const;
  SceneItem* GetRoot() const;  // no parent: the item itself
  int GetDepth() const;        // no parent: 0
  int GetIndex() const;        // no parent: -1
  BranchSceneItem* GetParent() const;
  void SetParent(BranchSceneItem*);  // only stores; branches keep their child lists
  // Every Find form looks at the item itself first, then its children in
  // pre-order, through the tree only (not embedded items).
  SceneItem* Find(int id);
  SceneItem* Find(const std::string& name, bool recursive);
  void Find(const std::string& name, SceneItems& out, bool recursive);  // appends every match
  // All descendants; Undefined matches every type, "" every CLSID.
  void Find(SceneItemType type, const std::string& clsid, SceneItems& out);
  void ReleaseLater();
  Components& GetComponents();
  void RemoveComponent(AbstractComponent&);  // takes it out of the list
  // The item's entity in the SDK's entity manager, made on first use; it and
  // its components are destroyed with the item.
  entityx::Entity GetEntity();
  AbstractSceneItemFactory& GetFactory() const;
  // Reads a record header (type, CLSID), creates the item through the SDK,
  // builds its maps and lets it read the rest. No factory for the header, or
  // bad data in the record: morvex::Exception, and the half-read item is
  // destroyed. The caller gets no reference.
  static SceneItem* Unserialize(Archive&);
  // The fewest bytes an item record takes (header and base fields), used to
  // reject counts of records that the remaining data cannot hold.
  static constexpr int MinimumRecordSize = 29;
  // How deep records nest (children and saved embedded items, the root at
  // depth 1): a deeper tree stops a load or a save with morvex::Exception,
  // and a frame draws nothing below it. Loading, saving and drawing walk the
  // tree recursively, so this bounds the stack they take.
  static constexpr int MaxNestingDepth = 512;
  // The largest id the counter hands out and a record may hold. Once it is
  // taken (made or loaded), making another item throws morvex::Exception
  // instead of overflowing the counter.
  static constexpr int MaxId = 2147483646;
  // Where the counter goes on from (1 to MaxId + 1): for programs that run
  // many scenes in one process, once the items of the last one are gone.
  static void SetNextIdForTests(int next);
  bool operator==(const SceneItem& other) const;  // identity
  bool GetShouldSerializeEmbeddedItems() const;   // default false
  void SetShouldSerializeEmbeddedItems(bool);
  bool HasSceneManageableEmbeddedItems() const;  // any embedded item is pickable
  void SetEmbeddedParent(SceneItem*);
  SceneItem* GetEmbeddedParent() const;
  bool GetIsEmbeddedItem() const;

  // Maps are built once, on first use by any accessor.
  AbstractProperty* GetPropertyByName(const std::string&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  PROPERTIES& GetProperties();
  // By-name values convert between compatible types only; a null name, a
  // missing property, a null out-holder or an incompatible type: false.
  bool GetPropertyValueByName(const char*, bool&);
  bool GetPropertyValueByName(const char*, int&);
  bool GetPropertyValueByName(const char*, float&);
  bool GetPropertyValueByName(const char*, Matrix4&);
  bool GetPropertyValueByName(const char*, Quaternion&);
  bool GetPropertyValueByName(const char*, Transform&);
  bool GetPropertyValueByName(const char*, Vector2&);
  bool GetPropertyValueByName(const char*, Vector3&);
  bool GetPropertyValueByName(const char*, Vector4&);
  bool GetPropertyValueByName(const char*, tstring&);
  bool GetPropertyValueByName(const char*, SceneItem**);
  bool GetPropertyValueByName(const char*, Mesh**);
  bool GetPropertyValueByName(const char*, PickableSceneItem**);
  bool SetPropertyValueByName(const char*, bool);
  bool SetPropertyValueByName(const char*, int);
  bool SetPropertyValueByName(const char*, float);
  bool SetPropertyValueByName(const char*, const Matrix4&);
  bool SetPropertyValueByName(const char*, const Quaternion&);
  bool SetPropertyValueByName(const char*, const Transform&);
  bool SetPropertyValueByName(const char*, const Vector2&);
  bool SetPropertyValueByName(const char*, const Vector3&);
  bool SetPropertyValueByName(const char*, const Vector4&);
  bool SetPropertyValueByName(const char*, const tstring&);
  bool SetPropertyValueByName(const char*, SceneItem*);
  bool SetPropertyValueByName(const char*, Mesh*);
  bool SetPropertyValueByName(const char*, PickableSceneItem*);
  // A text value: without this a literal would pick the bool form.
  bool SetPropertyValueByName(const char*, const char* text);
  template <class T>
  bool SetPropertyValueByName(const std::string& n, const T& v) {
    return SetPropertyValueByName(n.c_str(), v);
  }
  template <class T>
  bool GetPropertyValueByName(const std::string& n, T& v) {
    return GetPropertyValueByName(n.c_str(), v);
  }
  AbstractSignal* GetSignalByName(const std::string&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  int GetSignalCount();
  AbstractSignal* GetSignalAtIndex(int);
  Signals& GetSignals();
  // Exact full name; a query without "(" also matches the part of a full
  // name before "(". UNDEFINED matches any type.
  AbstractSlot* GetSlotByName(const std::string&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  void GetSlotsByType(AbstractProperty::Type, Slots& out);  // appends; UNDEFINED: every slot
  int GetSlotCount();
  AbstractSlot* GetSlotAtIndex(int);
  Slots& GetSlots();
  bool BlockSignals() const;
  void BlockSignals(bool);
  void EnsureMaps();

  // Signals and slots that name an item as theirs register the pointer that
  // names it: the item's destruction resets it to null, never leaving it dangling.
  static void WatchOwner(SceneItem* item, SceneItem** owner);
  static void UnwatchOwner(SceneItem* item, SceneItem** owner);
  // Called after properties_, signals_ or slots_ was set to another item's
  // own list: when that item dies, the pointer becomes null (an empty list).
  void ListPointersChanged();

  // The lists behind the maps. They point at the item's own lists; a list
  // stored here from outside is never freed by the item, and a null pointer
  // reads as an empty list.
  PROPERTIES* properties_;
  Signals* signals_;
  Slots* slots_;
  SceneItemSignalForSceneItem onAboutToBeDestroyed_, onEmbeddedItemAdded_, onEmbeddedItemRemoved_;

 protected:
  bool visitChildren_ = true;

 private:
  void EnsurePropertyMap();
  void EnsureSignalMap();
  void EnsureSlotMap();
  void AnnounceDestruction();
  void ForgetPointersInto();
  template <class SlotT, class... A>
  void InvokeTypedSlot(const char* name, A&&... args);

  AbstractSceneItemFactory* factory_;
  int id_;
  bool hasLoadedVersions_ = false;
  int loadedFrameworkVersion_ = 0;
  int loadedVersion_ = 0;
  unsigned short stockObjectId_ = 0;
  bool isStockObject_ = false;
  std::string instanceName_;
  bool isSerializing_ = false;
  bool hasChanged_ = false;
  bool destroyWhenReleased_ = true;
  bool announcedDestruction_ = false;
  bool blockSignals_ = false;
  bool shouldRenderEmbeddedItems_ = true;
  bool shouldSerializeEmbeddedItems_ = false;
  BranchSceneItem* parent_ = nullptr;
  SceneItem* embeddedParent_ = nullptr;
  SceneItems embeddedItems_;
  Components components_;
  entityx::Entity entity_;
  bool propertyMapBuilt_ = false, signalMapBuilt_ = false, slotMapBuilt_ = false;
  PROPERTIES ownProperties_;
  Signals ownSignals_;
  Slots ownSlots_;
};

}  // namespace morvex
