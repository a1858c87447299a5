// An item with a transform and a material that the user can pick, show and
// hide; the renderer draws it from its render queue, not where the traversal
// meets it.
#pragma once

#include <morvex/BoundedObject.h>
#include <morvex/SceneItem.h>
#include <morvex/Signal.h>
#include <morvex/Transform.h>

#include <cstdint>
#include <vector>

namespace morvex {

class Material;

class PickableSceneItem : public SceneItem {
 public:
  // What a frame reads of every item: whether the traversal attaches it, and
  // what a render queue's key is made of. Sixteen bytes aligned to sixteen
  // (the allocator's own alignment, so items are not spaced farther apart),
  // hence always on one cache line: the line the traversal reads for the
  // visibility is the one the key is built from. The item updates it
  // wherever one of them changes: its visibility, its material set, cleared
  // or destroyed, the material's transparency or id, the world matrix
  // recomputed.
  struct alignas(16) RenderKeyFields {
    // Every transparent material: the queues draw transparent items
    // together whatever their material, so its id is not needed. No id
    // reaches it.
    static constexpr uint32_t TransparentMaterial = static_cast<uint32_t>(SceneItem::MaxId) + 1u;

    RenderKeyFields() : material(0), visible(1) {}

    Vector3 worldPosition{0.0f};
    // The id of an opaque material, 0 without a material,
    // TransparentMaterial with a transparent one.
    uint32_t material : 31;
    uint32_t visible : 1;
  };
  static_assert(sizeof(RenderKeyFields) == 16, "the fields share one cache line only in sixteen bytes");

  // Registers the item with the PickableManager.
  explicit PickableSceneItem(AbstractSceneItemFactory&);
  // Copies the item's name and flags, the transform, the material (taking a
  // reference) and the pickable flags; not the transform parent.
  PickableSceneItem& operator=(const PickableSceneItem&);
  // Leaves the PickableManager and its selection.
  ~PickableSceneItem() override;

  bool GetIsPickableSceneItem() const override;
  void Render2Pre(double time, IRenderer&) override;
  // Draws the world bounding volumes that are switched on.
  void Render2Post(double time, IRenderer&) override;
  // Visible items are handed to the renderer's active render queue.
  void RenderEnqueue(double time, IRenderer&) override;
  // Visible items: world matrix, material (when applied), RenderPickable.
  void Render(double time, IRenderer&) override;
  SceneItem& operator=(const SceneItem&) override;
  // Base record, transform, material id (0 for none), flags.
  void Serialize(Archive&) override;
  // Resolves the saved material id.
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  // The item's own bounded object moved into the world by the world matrix.
  BoundedObject* GetBoundedObjectInWorld() override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

  virtual void SetMaterial(Material*);
  virtual Material* GetMaterial() const;
  virtual bool GetIsTransparent() const;
  virtual bool GetApplyMaterial() const;
  // Draws the item's own geometry in item space; the base draws nothing.
  virtual void RenderPickable(double time, IRenderer&, bool pickPass);
  // The colour-id pass: world matrix and RenderPickable without material.
  virtual void RenderPickPass(double time, IRenderer&);
  // True when the id is this item's and the item can be picked.
  virtual bool PickTest(int id) const;
  virtual float GetDistanceFromPoint(const Vector3&);
  // Makes the world matrix follow another pickable; null detaches.
  virtual void SetTransformParent(PickableSceneItem*);
  // Recomputes the world matrices (this item's and its transform children's)
  // and emits onTransformChanged_.
  virtual void OnTransformChanged();

  bool GetIsPickable() const;
  void SetIsPickable(bool);
  bool GetPicked() const;
  void SetPicked(bool);
  bool GetIsVisible() const;
  void SetIsVisible(bool);
  bool GetIsOccluder() const;
  void SetIsOccluder(bool);
  // True when the last finished occlusion query of an occluder saw no sample.
  bool GetIsOccluded() const;
  int GetOcclusionQuerySampleCount() const;
  bool GetShowBoundingBox() const;
  void SetShowBoundingBox(bool);
  bool GetShowBoundingSphere() const;
  void SetShowBoundingSphere(bool);
  bool GetIgnoreParentTransforms() const;
  void SetIgnoreParentTransforms(bool);
  // The render queue turns this off while it has applied the material itself.
  void SetApplyMaterial(bool);

  void SetTransform(const Transform&);
  void SetTransformPosition(const Vector3&);
  void SetTransformOrientation(const Quaternion&);
  void SetTransformScale(const Vector3&);
  const Transform& GetTransform() const;
  const Vector3& GetTransformPosition() const;
  const Quaternion& GetTransformOrientation() const;
  const Vector3& GetTransformScale() const;
  const Matrix4& GetWorldMatrix();
  const Matrix4& GetWorldMatrix() const;
  const Matrix4& GetWorldMatrixInverse();
  const Matrix4& GetWorldMatrixInverse() const;
  const RenderKeyFields& GetRenderKeyFields() const { return renderKeyFields_; }
  // Asks for the cache lines a transform change reads and writes, ahead of
  // one: a simulation moves thousands of items a step, scattered over the heap.
  void PrefetchTransformFields() const {
    const uintptr_t end = reinterpret_cast<uintptr_t>(&transformChildren_ + 1);
    for (uintptr_t line = reinterpret_cast<uintptr_t>(&material_) & ~uintptr_t{63}; line < end; line += 64) {
      __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
    __builtin_prefetch(&onTransformChanged_);
  }
  // From the translation of the world matrix.
  float GetSquaredDistanceFromPoint(const Vector3&) const;
  // The same link as SetTransformParent.
  void SetParentPickable(PickableSceneItem*);
  PickableSceneItem* GetParentPickable() const;

  VoidSignalForSceneItem onPicked_, onUnpicked_;
  SceneItemSignalForSceneItem onTransformChanged_;

 private:
  void UpdateWorldMatrices();
  void LinkTransformParent(PickableSceneItem*);
  void BeginOcclusionQuery(IRenderer&);
  void EndOcclusionQuery(IRenderer&);
  void ForgetOcclusionQuery();
  // The material keeps its users in a list through them, to tell them when
  // its transparency or id changes and when it is destroyed.
  friend class Material;
  void LinkMaterialUser();
  void UnlinkMaterialUser();
  void UpdateMaterialKeyFields();
  void ForgetDestroyedMaterial();

  // What a flush reads of every item, beside the fields of its key: sixteen
  // bytes aligned to sixteen, then the key's sixteen, then the world matrix.
  alignas(16) Material* material_ = nullptr;
  bool pickable_ = true;
  bool picked_ = false;
  bool occluder_ = false;
  bool occluded_ = false;
  bool showBoundingBox_ = false;
  bool showBoundingSphere_ = false;
  bool ignoreParentTransforms_ = false;
  bool applyMaterial_ = true;
  RenderKeyFields renderKeyFields_;
  Matrix4 worldMatrix_;
  // What a transform change reads and writes besides the matrix, beside it:
  // a simulation moves thousands of items a step.
  Transform transform_;
  mutable bool worldMatrixInverseStale_ = false;
  PickableSceneItem* transformParent_ = nullptr;
  std::vector<PickableSceneItem*> transformChildren_;
  // Made when it is first asked for after a change: most items that move
  // every frame (bodies of a simulation) are never asked.
  mutable Matrix4 worldMatrixInverse_;
  int savedMaterialId_ = 0;
  PickableSceneItem* previousMaterialUser_ = nullptr;
  PickableSceneItem* nextMaterialUser_ = nullptr;
  BoundedObject boundedObjectInWorld_;
  unsigned int occlusionQuery_ = 0;
  IRenderer* occlusionQueryRenderer_ = nullptr;
  int occlusionSampleCount_ = 0;
};

}  // namespace morvex
