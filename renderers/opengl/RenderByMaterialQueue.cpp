#include "RenderByMaterialQueue.h"

#include "ActiveCamera.h"

#include <morvex/IRenderer.h>
#include <morvex/Material.h>

#include <algorithm>
#include <cmath>

namespace morvex {

namespace {

// Truncation toward zero that is defined for every float: out of range
// saturates, not a number gives 0.
int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483648.0f) {
    return INT32_MAX;
  }
  if (value <= -2147483648.0f) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

// Least-significant-digit radix sort on digits of at most 11 bits, three for
// each 32-bit half of the key, so that a half whose high bits are the same in
// every key (small distances, small material ids) costs no pass: digits that
// are equal in all keys are skipped.
constexpr int DigitCount = 6;
constexpr int DigitShift[DigitCount] = {0, 11, 22, 32, 43, 54};
constexpr int DigitBits[DigitCount] = {11, 11, 10, 11, 11, 10};
constexpr uint32_t BucketCount = 1u << 11;
// Below this size a comparison sort is quicker than clearing the histograms.
constexpr size_t RadixThreshold = 256;

inline uint32_t Digit(uint64_t key, int d) {
  return static_cast<uint32_t>(key >> DigitShift[d]) & ((1u << DigitBits[d]) - 1);
}

void RadixSort(std::vector<RenderByMaterialQueue::Entry>& entries, std::vector<RenderByMaterialQueue::Entry>& scratch) {
  const size_t n = entries.size();
  uint32_t histograms[DigitCount][BucketCount] = {};
  for (const auto& entry : entries) {
    for (int d = 0; d < DigitCount; ++d) {
      ++histograms[d][Digit(entry.key, d)];
    }
  }
  scratch.resize(n);
  RenderByMaterialQueue::Entry* from = entries.data();
  RenderByMaterialQueue::Entry* to = scratch.data();
  const uint64_t firstKey = entries.front().key;
  for (int d = 0; d < DigitCount; ++d) {
    uint32_t* histogram = histograms[d];
    if (histogram[Digit(firstKey, d)] == n) {
      continue;
    }
    uint32_t offset = 0;
    for (uint32_t b = 0; b < BucketCount; ++b) {
      const uint32_t count = histogram[b];
      histogram[b] = offset;
      offset += count;
    }
    for (size_t i = 0; i < n; ++i) {
      to[histogram[Digit(from[i].key, d)]++] = from[i];
    }
    std::swap(from, to);
  }
  if (from != entries.data()) {
    entries.swap(scratch);
  }
}

}  // namespace

uint64_t RenderByMaterialQueue::MakeKey(const Material* material, float squaredDistance) {
  uint32_t upper = 0;
  float signedDistance = squaredDistance;
  if (material) {
    if (material->GetIsTransparent()) {
      upper = TransparentUpper;
      signedDistance = -squaredDistance;
    } else {
      upper = static_cast<uint32_t>(material->GetId());
    }
  }
  const int64_t lower = TruncateToInt32(signedDistance);
  return (static_cast<uint64_t>(upper) << 32) | static_cast<uint64_t>(lower);
}

void RenderByMaterialQueue::SortEntries(std::vector<Entry>& entries, std::vector<Entry>& scratch) {
  if (entries.size() < RadixThreshold) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return;
  }
  RadixSort(entries, scratch);
}

RenderByMaterialQueue::Entry RenderByMaterialQueue::MakeEntry(PickableSceneItem& item) {
  return Entry{MakeKey(item.GetMaterial(), SquaredDistanceFromActiveCamera(item)), &item};
}

void RenderByMaterialQueue::Enqueue(PickableSceneItem& item) { pendingItems_.push_back(MakeEntry(item)); }

void RenderByMaterialQueue::Flush(double time) {
  if (pendingItems_.empty()) {
    return;
  }
  IRenderer& r = *renderer_;
  // Swapped rather than copied: the pending list keeps the capacity of the
  // last drawn one, and whatever is attached while drawing waits for the next flush.
  sortedItems_.swap(pendingItems_);
  pendingItems_.clear();
  PushActiveCameraView(r);
  SortEntries(sortedItems_, scratch_);
  Material* current = nullptr;
  for (const Entry& entry : sortedItems_) {
    PickableSceneItem& item = *entry.item;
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
  sortedItems_.clear();
  r.PopMatrix();
}

}  // namespace morvex
