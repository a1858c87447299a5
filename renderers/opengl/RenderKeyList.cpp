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

// Sorts n entries that share their upper half into out, on the bits of the
// lower half that differ among them (varying), by least-significant-digit
// radix passes between data and scratch, the last one into out. The number
// of passes weighs a pass over the entries (a few cycles each) against the
// histogram of a digit (about one cycle per bucket).
void SortGroup(Entry* data, size_t n, uint32_t varying, Entry* scratch, Entry* out) {
  if (n <= InsertionSortLimit || varying == 0) {
    std::memcpy(out, data, n * sizeof(Entry));
    if (varying != 0) InsertionSort(out, n);
    return;
  }
  const int low = __builtin_ctz(varying);
  const int width = 32 - __builtin_clz(varying) - low;
  int passes = 0;
  double bestCost = 0;
  for (int p = 1; p <= MaxPasses; ++p) {
    const int bits = (width + p - 1) / p;
    if (bits > MaxDigitBits) continue;
    const double cost = 6.0 * static_cast<double>(n) * (p + 1) + 2.0 * p * (1 << bits);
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
  // A digit that is the same in every entry (bits that differ only above
  // and below it) needs no pass.
  int needed[MaxPasses];
  int neededCount = 0;
  for (int d = 0; d < passes; ++d) {
    if (histograms[d][(Lower(data[0].key) >> (low + d * bits)) & mask] != n) needed[neededCount++] = d;
  }
  Entry* from = data;
  for (int k = 0; k < neededCount; ++k) {
    const int d = needed[k];
    Entry* to = k + 1 == neededCount ? out : from == data ? scratch : data;
    uint32_t* histogram = histograms[d];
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
    from = to;
  }
  if (neededCount == 0) std::memcpy(out, data, n * sizeof(Entry));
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
  if (groupCount_ == groups_.size()) groups_.emplace_back();
  Group& group = groups_[groupCount_++];
  group.upper = upper;
  group.anyBits = 0;
  group.allBits = ~0u;
  group.entries.clear();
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
  sorted_.resize(size_);
  order_.resize(groupCount_);
  size_t largest = 0;
  for (size_t g = 0; g < groupCount_; ++g) {
    order_[g] = static_cast<uint32_t>(g);
    largest = std::max(largest, groups_[g].entries.size());
  }
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return groups_[a].upper < groups_[b].upper; });
  if (scratch_.size() < largest) scratch_.resize(largest);
  Entry* out = sorted_.data();
  for (uint32_t g : order_) {
    Group& group = groups_[g];
    const size_t n = group.entries.size();
    SortGroup(group.entries.data(), n, group.anyBits ^ group.allBits, scratch_.data(), out);
    out += n;
  }
}

void RenderKeyList::Clear() {
  for (size_t g = 0; g < groupCount_; ++g) {
    groups_[g].entries.clear();
    if (groups_[g].upper < DirectUppers) directGroups_[groups_[g].upper] = 0;
  }
  groupCount_ = 0;
  if (hashedCount_ != 0) std::fill(slots_.begin(), slots_.end(), 0);
  hashedCount_ = 0;
  size_ = 0;
  sorted_.clear();
}

}  // namespace morvex
