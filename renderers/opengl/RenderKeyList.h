// The items of one frame of the material queue with their 64-bit keys, kept
// in one group per upper half of the key (per material, in practice) as they
// are added, and sorted group by group, each group small enough to stay in
// cache while it is sorted on the lower half alone.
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

  void Add(uint64_t key, PickableSceneItem* item) {
    const uint32_t upper = static_cast<uint32_t>(key >> 32);
    uint32_t g;
    if (upper < DirectUppers && directGroups_[upper] != 0) {
      g = directGroups_[upper] - 1;
    } else {
      g = FindOrAddGroup(upper);
    }
    Group& group = groups_[g];
    group.anyBits |= static_cast<uint32_t>(key);
    group.allBits &= static_cast<uint32_t>(key);
    group.entries.push_back(Entry{key, item});
    ++size_;
  }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  // Leaves new entries unset on resize: the sort writes every one of them.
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

  // Sorts what was added ascending by key, equal keys in no particular order,
  // into Sorted(), which then holds every entry until Clear.
  void Sort();
  const Entries& Sorted() const { return sorted_; }
  // Empties the list; its storage is kept for the next frame.
  void Clear();

 private:
  struct Group {
    uint32_t upper;
    // The bits set in any lower half of the group and those set in all of
    // them: the sort passes only over the bits that differ.
    uint32_t anyBits;
    uint32_t allBits;
    std::vector<Entry> entries;
  };

  uint32_t FindOrAddGroup(uint32_t upper);
  void AddGroup(uint32_t upper);
  void Rehash(size_t slotCount);

  // Groups in use are the first groupCount_; the others keep their storage.
  std::vector<Group> groups_;
  size_t groupCount_ = 0;
  // Upper halves below DirectUppers (the ids of the first materials of a
  // scene, and no material) find their group number plus one here, 0 when
  // they have none yet; the others through open addressing in slots_.
  static constexpr uint32_t DirectUppers = 1u << 16;
  std::vector<uint32_t> directGroups_ = std::vector<uint32_t>(DirectUppers, 0);
  std::vector<uint32_t> slots_;
  size_t hashedCount_ = 0;
  size_t size_ = 0;
  Entries sorted_;
  std::vector<Entry> scratch_;
  std::vector<uint32_t> order_;
};

}  // namespace morvex
