#include "RenderByMaterialQueue.h"

#include <morvex/IRenderer.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace morvex {

namespace {

// How far ahead the walk of a flush asks for the items it will draw next,
// and in blocks of how many. In key order the items lie scattered over the
// heap: each one reached cold costs a few cache misses (its header, its
// material and flags, its world matrix) and, in a large scene, a walk of the
// page tables. Asked for a block at a time, a block's walks run together;
// asked for one at a time between draws, each request waited for its walk
// alone (at 100k items the flush cost 1.3-1.4x per item what it does at 10k,
// against 1.1x in blocks).
constexpr size_t PrefetchDistance = 8;
constexpr size_t PrefetchBlock = 8;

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
  // Items [0, PrefetchDistance + PrefetchBlock) first; then, at the start of
  // each block, the block that follows the next PrefetchDistance items.
  for (size_t i = 0; i < std::min(count, PrefetchDistance + PrefetchBlock); ++i) {
    Prefetch(sorted[i].item, worldMatrixOffset);
  }
  Material* current = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (i % PrefetchBlock == 0) {
      const size_t end = std::min(count, i + PrefetchDistance + 2 * PrefetchBlock);
      for (size_t j = i + PrefetchDistance + PrefetchBlock; j < end; ++j) {
        Prefetch(sorted[j].item, worldMatrixOffset);
      }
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
