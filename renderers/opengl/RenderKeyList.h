// The items of one frame of the material queue with their 64-bit keys,
// appended in attach order and sorted in one group per upper half of the key
// (per material, in practice), each group small enough to stay in cache
// while it is sorted on the lower half alone.
#pragma once

#include "MorvexGLExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace morvex {

class PickableSceneItem;

class MORVEXGL_EXPORT RenderKeyList {
 public:
  struct Entry {
    uint64_t key;
    PickableSceneItem* item;
  };

  // Leaves new elements unset on resize: every one is written before it is read.
  template <class T>
  struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  using Entries = std::vector<Entry, UninitialisedAllocator<Entry>>;

  RenderKeyList() = default;
  // Moved, never copied: end_ and limit_ point into its own storage.
  RenderKeyList(RenderKeyList&&) noexcept = default;
  RenderKeyList& operator=(RenderKeyList&&) noexcept = default;

  // Inline and no more than a store, as it runs once per item of a frame.
  // Grouping waits for the sort: counting or appending per group here costs
  // more than the store, as neighbouring items' updates of one group's
  // counters stall each other.
  void Add(uint64_t key, PickableSceneItem* item) {
    if (end_ == limit_) Grow();
    end_->key = key;
    end_->item = item;
    ++end_;
  }
  size_t Size() const { return static_cast<size_t>(end_ - added_.data()); }
  bool Empty() const { return end_ == added_.data(); }

  // Sorts what was added ascending by key, equal keys in no particular order,
  // into Sorted(), which then holds every entry until Clear.
  void Sort();
  const Entries& Sorted() const { return sorted_; }
  // Empties the list; its storage is kept for the next frame.
  void Clear();

 private:
  // Counting the entries of each group, entry i updates the group's lane
  // i % Lanes, so that neighbouring entries of one group do not update the
  // same counters one right after the other, which stalls each update on the
  // one before.
  static constexpr uint32_t Lanes = 4;
  struct Lane {
    uint32_t count;
    // The bits set in any lower half of the lane's entries and those set in
    // all of them: the sort passes only over the bits that differ.
    uint32_t anyBits;
    uint32_t allBits;
  };
  struct Group {
    uint32_t upper;
    // The bits of the lower halves that differ among the group's entries.
    uint32_t varying;
    // Where the group's entries go in sorted_, how many, and where the next goes.
    size_t start;
    size_t count;
    size_t next;
  };

  void Grow();
  uint32_t GroupOf(uint32_t upper) {
    if (upper < DirectUppers && directGroups_[upper] != 0) return directGroups_[upper] - 1;
    return FindOrAddGroup(upper);
  }
  uint32_t FindOrAddGroup(uint32_t upper);
  void AddGroup(uint32_t upper);
  void Rehash(size_t slotCount);
  // Forgets the groups of the last sort, keeping their storage.
  void ResetGroups();

  Entries added_;
  Entry* end_ = nullptr;
  Entry* limit_ = nullptr;

  // The groups of the last sort are the first groupCount_; their lanes are
  // lanes_[g * Lanes ...].
  std::vector<Group> groups_;
  std::vector<Lane> lanes_;
  size_t groupCount_ = 0;
  // Upper halves below DirectUppers (the ids of the first materials of a
  // scene, and no material) find their group number plus one here, 0 when
  // they have none yet; the others through open addressing in slots_.
  static constexpr uint32_t DirectUppers = 1u << 16;
  std::vector<uint32_t> directGroups_ = std::vector<uint32_t>(DirectUppers, 0);
  std::vector<uint32_t> slots_;
  size_t hashedCount_ = 0;
  std::vector<uint32_t> order_;
  // Grouped by the sort, then each group sorted in place.
  Entries sorted_;
  std::vector<Entry> scratch_;
};

}  // namespace morvex
