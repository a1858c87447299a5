// Counts how deep the current thread is in nested item records while a
// scene loads or saves, and stops at SceneItem::MaxNestingDepth.
#pragma once

#include <string>

#include <morvex/Exception.h>
#include <morvex/SceneItem.h>

namespace morvex {

inline thread_local int recordNestingDepth = 0;

// One level of nesting for as long as it lives; the level past the limit
// throws without being counted.
class NestingLevel {
 public:
  explicit NestingLevel(const char* action) {
    if (recordNestingDepth >= SceneItem::MaxNestingDepth) {
      throw Exception("SceneItem.cpp", __LINE__,
                      std::string("SceneItem: cannot ") + action + " items nested deeper than " +
                          std::to_string(SceneItem::MaxNestingDepth) + " levels");
    }
    ++recordNestingDepth;
  }
  ~NestingLevel() { --recordNestingDepth; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
};

}  // namespace morvex
