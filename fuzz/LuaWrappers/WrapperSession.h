#pragma once
// One input's Lua state: the engine's Lua modules opened, every callable
// reachable from their module tables and from the class tables in the
// registry collected in a fixed order, and the input's steps run on a pool
// of values. Runs are bounded: steps per input, Lua instructions and Lua
// memory.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "WrapperInput.h"

namespace luafuzz {

// Loads the Lua modules once and keeps them mapped for the whole run (a
// closing state would otherwise unload them under the fuzzer's coverage
// tables); gives the ones found.
const std::vector<std::string>& LoadModulesOnce();

class WrapperSession {
 public:
  WrapperSession();
  ~WrapperSession();
  WrapperSession(const WrapperSession&) = delete;
  WrapperSession& operator=(const WrapperSession&) = delete;

  // Callables by index: a path such as "morvexscript.Group()" (a
  // constructor), "Group:GetChildCount" (a member of a class table) or
  // "Group:__gc" (a metamethod).
  const std::vector<std::string>& Names() const { return names_; }
  int Find(const std::string& name) const;
  // Callables that a Call step picks from, by their index in Names().
  const std::vector<int>& Callable() const { return callable_; }
  // The callables that take an object of the class (by its type name) first,
  // in the order a Method step indexes them.
  const std::vector<int>& Members(const std::string& type) const;
  const std::map<std::string, std::vector<int>>& Classes() const { return members_; }

  void Run(const uint8_t* data, size_t size);
  // The class type name of the value in a result slot ("" for a value that
  // is not a wrapped object).
  std::string ResultType(int slot);

 private:
  void Open();
  void CollectCallables();
  void FillConstants();
  void Step(Reader& in);
  void PushSlot(int slot);
  void Keep(int index, int slot);
  void CallWithResults(int arguments, int to);
  std::string TypeOf(int index);

  lua_State* L_ = nullptr;
  std::vector<std::string> names_;
  std::vector<int> callable_;  // what a Call step picks from
  std::map<std::string, std::vector<int>> members_;
  int callables_ = 0;  // registry references
  int pool_ = 0;
  int indexer_ = 0;
  int assigner_ = 0;
};

}  // namespace luafuzz
