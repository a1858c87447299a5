#include "RenderKeyList.h"

#include <algorithm>
#include <cstring>

namespace morvex {

namespace {

using Entry = RenderKeyList::Entry;

// Groups up to this size are sorted by insertion.
constexpr size_t InsertionSortLimit = 32;
// Digits of at most 11 bits keep the histograms in the first-level cache;
// a half then needs at most four passes.
constexpr int MaxDigitBits = 11;
constexpr int MaxPasses = 4;
constexpr size_t FirstSlotCount = 64;
// Eight cache lines ahead.
constexpr size_t ScatterPrefetch = 32;

inline uint32_t Lower(uint64_t key) { return static_cast<uint32_t>(key); }

inline uint32_t SlotOf(uint32_t upper, size_t slotCount) {
  return static_cast<uint32_t>((upper * 0x9E3779B1u) & 0xFFFFFFFFu) >> (32 - __builtin_ctzll(slotCount));
}

void InsertionSort(Entry* data, size_t n) {
  for (size_t i = 1; i < n; ++i) {
    const Entry moving = data[i];
    size_t j = i;
    for (; j > 0 && data[j - 1].key > moving.key; --j) {
      data[j] = data[j - 1];
    }
    data[j] = moving;
  }
}

// The histograms of every digit in one pass over the entries; the number of
// digits is a constant so that the loop over them unrolls.
template <int Passes>
void CountDigits(const Entry* data, size_t n, int low, int bits, uint32_t mask,
                 uint32_t (&histograms)[MaxPasses][1u << MaxDigitBits]) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t digits = Lower(data[i].key) >> low;
    for (int d = 0; d < Passes; ++d) {
      ++histograms[d][(digits >> (d * bits)) & mask];
    }
  }
}

// Sorts in place n entries that share their upper half, on the bits of the
// lower half that differ among them (varying), by least-significant-digit
// radix passes between data and scratch; after an odd number of passes the
// result is copied back. The number of passes weighs a pass over the entries
// (a few cycles each) against the histogram of a digit (about one cycle per
// bucket). In place, so that a frame's entries need no third array: at 100k
// items every array is cold when the sort starts.
void SortGroup(Entry* data, size_t n, uint32_t varying, Entry* scratch) {
  if (n <= InsertionSortLimit || varying == 0) {
    if (varying != 0) InsertionSort(data, n);
    return;
  }
  const int low = __builtin_ctz(varying);
  const int width = 32 - __builtin_clz(varying) - low;
  int passes = 0;
  double bestCost = 0;
  for (int p = 1; p <= MaxPasses; ++p) {
    const int bits = (width + p - 1) / p;
    if (bits > MaxDigitBits) continue;
    const double copyBack = p % 2 == 1 ? 2.0 * static_cast<double>(n) : 0.0;
    const double cost = 6.0 * static_cast<double>(n) * (p + 1) + 2.0 * p * (1 << bits) + copyBack;
    if (passes == 0 || cost < bestCost) {
      passes = p;
      bestCost = cost;
    }
  }
  const int bits = (width + passes - 1) / passes;
  const uint32_t bucketCount = 1u << bits;
  const uint32_t mask = bucketCount - 1;
  uint32_t histograms[MaxPasses][1u << MaxDigitBits];
  for (int d = 0; d < passes; ++d) {
    std::memset(histograms[d], 0, bucketCount * sizeof(uint32_t));
  }
  switch (passes) {
    case 1:
      CountDigits<1>(data, n, low, bits, mask, histograms);
      break;
    case 2:
      CountDigits<2>(data, n, low, bits, mask, histograms);
      break;
    case 3:
      CountDigits<3>(data, n, low, bits, mask, histograms);
      break;
    default:
      CountDigits<4>(data, n, low, bits, mask, histograms);
      break;
  }
  Entry* from = data;
  Entry* to = scratch;
  for (int d = 0; d < passes; ++d) {
    uint32_t* histogram = histograms[d];
    // A digit that is the same in every entry (bits that differ only above
    // and below it) needs no pass.
    if (histogram[(Lower(data[0].key) >> (low + d * bits)) & mask] == n) continue;
    uint32_t offset = 0;
    for (uint32_t b = 0; b < bucketCount; ++b) {
      const uint32_t count = histogram[b];
      histogram[b] = offset;
      offset += count;
    }
    const int shift = low + d * bits;
    for (size_t i = 0; i < n; ++i) {
      to[histogram[(Lower(from[i].key) >> shift) & mask]++] = from[i];
    }
    std::swap(from, to);
  }
  if (from != data) std::memcpy(data, from, n * sizeof(Entry));
}

}  // namespace

uint32_t RenderKeyList::FindOrAddGroup(uint32_t upper) {
  if (upper < DirectUppers) {
    AddGroup(upper);
    directGroups_[upper] = static_cast<uint32_t>(groupCount_);
    return static_cast<uint32_t>(groupCount_ - 1);
  }
  if (slots_.empty()) Rehash(FirstSlotCount);
  const size_t mask = slots_.size() - 1;
  for (size_t slot = SlotOf(upper, slots_.size());; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0) break;
    if (groups_[held - 1].upper == upper) return held - 1;
  }
  // At most half of the slots in use keeps the probes short.
  if (2 * (hashedCount_ + 1) > slots_.size()) Rehash(2 * slots_.size());
  AddGroup(upper);
  const size_t newMask = slots_.size() - 1;
  size_t slot = SlotOf(upper, slots_.size());
  while (slots_[slot] != 0) slot = (slot + 1) & newMask;
  slots_[slot] = static_cast<uint32_t>(groupCount_);
  ++hashedCount_;
  return static_cast<uint32_t>(groupCount_ - 1);
}

void RenderKeyList::AddGroup(uint32_t upper) {
  if (groupCount_ == groups_.size()) {
    groups_.emplace_back();
    lanes_.resize(groups_.size() * Lanes);
  }
  groups_[groupCount_].upper = upper;
  for (uint32_t l = 0; l < Lanes; ++l) lanes_[groupCount_ * Lanes + l] = Lane{0, 0, ~0u};
  ++groupCount_;
}

void RenderKeyList::Grow() {
  const size_t count = Size();
  added_.resize(std::max<size_t>(256, 2 * added_.size()));
  end_ = added_.data() + count;
  limit_ = added_.data() + added_.size();
}

void RenderKeyList::Rehash(size_t slotCount) {
  slots_.assign(slotCount, 0);
  for (size_t g = 0; g < groupCount_; ++g) {
    if (groups_[g].upper < DirectUppers) continue;
    size_t slot = SlotOf(groups_[g].upper, slotCount);
    while (slots_[slot] != 0) slot = (slot + 1) & (slotCount - 1);
    slots_[slot] = static_cast<uint32_t>(g + 1);
  }
}

void RenderKeyList::Sort() {
  ResetGroups();
  const size_t n = Size();
  const Entry* added = added_.data();
  for (size_t i = 0; i < n; ++i) {
    const uint64_t key = added[i].key;
    Lane& lane = lanes_[GroupOf(static_cast<uint32_t>(key >> 32)) * Lanes + (i & (Lanes - 1))];
    ++lane.count;
    lane.anyBits |= Lower(key);
    lane.allBits &= Lower(key);
  }
  // Each group's place among the others, in key order.
  order_.resize(groupCount_);
  for (size_t g = 0; g < groupCount_; ++g) order_[g] = static_cast<uint32_t>(g);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return groups_[a].upper < groups_[b].upper; });
  size_t start = 0, largest = 0;
  for (uint32_t g : order_) {
    Group& group = groups_[g];
    uint32_t anyBits = 0, allBits = ~0u;
    group.count = 0;
    for (uint32_t l = 0; l < Lanes; ++l) {
      const Lane& lane = lanes_[g * Lanes + l];
      group.count += lane.count;
      anyBits |= lane.anyBits;
      allBits &= lane.allBits;
    }
    group.start = group.next = start;
    group.varying = anyBits ^ allBits;
    start += group.count;
    largest = std::max(largest, group.count);
  }
  // Into the groups' places, asking for each group's next cache lines ahead
  // of its writes: at 100k items the whole array is cold, and a store
  // waiting for its line holds up every store after it.
  sorted_.resize(n);
  Entry* sorted = sorted_.data();
  for (size_t i = 0; i < n; ++i) {
    // Every group exists now: found again, never added.
    const size_t to = groups_[GroupOf(static_cast<uint32_t>(added[i].key >> 32))].next++;
    __builtin_prefetch(sorted + to + ScatterPrefetch, 1);
    sorted[to] = added[i];
  }
  if (scratch_.size() < largest) scratch_.resize(largest);
  for (uint32_t g : order_) {
    const Group& group = groups_[g];
    SortGroup(sorted + group.start, group.count, group.varying, scratch_.data());
  }
}

void RenderKeyList::ResetGroups() {
  for (size_t g = 0; g < groupCount_; ++g) {
    if (groups_[g].upper < DirectUppers) directGroups_[groups_[g].upper] = 0;
  }
  groupCount_ = 0;
  if (hashedCount_ != 0) std::fill(slots_.begin(), slots_.end(), 0);
  hashedCount_ = 0;
}

void RenderKeyList::Clear() {
  end_ = added_.data();
  sorted_.clear();
}

}  // namespace morvex
