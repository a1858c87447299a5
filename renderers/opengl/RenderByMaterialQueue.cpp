#include "RenderByMaterialQueue.h"

#include <morvex/IRenderer.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace morvex {

namespace {

// How many items ahead the walk of a flush asks for the items it will draw
// next: in key order they lie scattered in memory, and each one it reaches
// cold costs a few cache misses (its header, its material and flags, its
// world matrix) that the drawing of the items before it can hide.
constexpr size_t PrefetchDistance = 8;

// The item's header and the fields around its world matrix, where the
// pickable item keeps what a draw reads.
inline void Prefetch(const PickableSceneItem* item, ptrdiff_t worldMatrixOffset) {
  const char* header = reinterpret_cast<const char*>(item);
  const char* world = header + worldMatrixOffset;
  __builtin_prefetch(header);
  __builtin_prefetch(world - 32);
  __builtin_prefetch(world + 16);
  __builtin_prefetch(world + 63);
}

}  // namespace

void RenderByMaterialQueue::Enqueue(PickableSceneItem& item) {
  const Entry entry = MakeEntry(item);
  pendingItems_.Add(entry.key, entry.item);
}

void RenderByMaterialQueue::Flush(double time) {
  if (pendingItems_.Empty()) {
    return;
  }
  IRenderer& r = *renderer_;
  // Swapped rather than copied: the pending list keeps the storage of the
  // last drawn one, and whatever is attached while drawing waits for the next flush.
  std::swap(sortedItems_, pendingItems_);
  pendingItems_.Clear();
  PushActiveCameraView(r);
  sortedItems_.Sort();
  const RenderKeyList::Entries& sorted = sortedItems_.Sorted();
  // Every item is a pickable item, so its world matrix lies at the same
  // offset in all of them.
  PickableSceneItem& first = *sorted.front().item;
  const ptrdiff_t worldMatrixOffset =
      reinterpret_cast<const char*>(&first.GetWorldMatrix()) - reinterpret_cast<const char*>(&first);
  const size_t count = sorted.size();
  for (size_t i = 0; i < std::min(count, PrefetchDistance); ++i) {
    Prefetch(sorted[i].item, worldMatrixOffset);
  }
  Material* current = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (i + PrefetchDistance < count) {
      Prefetch(sorted[i + PrefetchDistance].item, worldMatrixOffset);
    }
    PickableSceneItem& item = *sorted[i].item;
    Material* material = item.GetMaterial();
    if (material != current) {
      if (current) {
        current->ResetRendererState(r);
      }
      if (material) {
        material->Render(time, r);
      }
      current = material;
    }
    item.SetApplyMaterial(false);
    item.Render(time, r);
    item.RenderPost(time, r);
    item.SetApplyMaterial(true);
    if (!item.GetIsOccluded()) {
      r.IncrementRenderedObjectCount();
    }
  }
  if (current) {
    current->ResetRendererState(r);
  }
  sortedItems_.Clear();
  r.PopMatrix();
}

}  // namespace morvex
