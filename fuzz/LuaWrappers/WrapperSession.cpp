#include "WrapperSession.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzKit.h"
#include "WrapperInput.h"

namespace luafuzz {

namespace {

// morvexscript first: the extension modules import its classes.
constexpr const char* kModules[] = {"morvexscript", "ext_LandscapeScript", "ext_PathfindingScript"};

// Callables a fuzzer must not call, with the reason; everything else that the
// module tables and the class tables reach is called. `name` is a Lua
// pattern over the callable names; with `methodOfCounted` the callable is
// still called, but only as a method of a reference-counted object (self
// of a Method step), never by a Call step or on an object Lua deletes.
struct Exclusion {
  const char* name;
  bool methodOfCounted;
  const char* reason;
};
constexpr Exclusion kExclusions[] = {
    {"^SDK:Save$", false, "writes a scene file at whatever path the script names"},
    {":__disown$", true,
     "hands a Lua-owned object to the core, which then owns it: called alone on an object Lua deletes, "
     "nothing ever deletes it (a counted object is still released when collected)"},
};

// Every input's Lua code, the wrappers' callbacks into it included, stops
// with an error once it has run this many instructions, and Lua's heap is
// refused past this size: no input loops forever or eats memory.
constexpr long kInstructionBudget = 2000000;
constexpr int kHookEvery = 1000;
constexpr size_t kLuaMemoryLimit = size_t(256) << 20;

long instructionsLeft = 0;
size_t luaMemory = 0;

void* Allocate(void*, void* block, size_t old, size_t size) {
  if (block == nullptr) old = 0;
  if (size == 0) {
    std::free(block);
    luaMemory -= old;
    return nullptr;
  }
  if (size > old && luaMemory + (size - old) > kLuaMemoryLimit) return nullptr;
  void* grown = std::realloc(block, size);
  if (grown != nullptr) luaMemory = luaMemory - old + size;
  return grown;
}

void CountInstructions(lua_State* L, lua_Debug*) {
  instructionsLeft -= kHookEvery;
  if (instructionsLeft < 0) luaL_error(L, "the input's instruction budget is spent");
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "LuaWrappers: %s\n", what.c_str());
  std::abort();
}

// Walks the module tables and the registry's class tables. Gives the
// callables' names and values sorted by name (each value once, under its
// first name), and for each class the indices of its members and of its
// bases' members, in that order.
constexpr const char* kCollect = R"lua(
local modules, exclusions = ...
local entries, seen, methodOnly = {}, {}, {}
-- "no" for a callable never called, "method" for one called only as a
-- method of a counted object.
local function excluded(name)
  for _, e in ipairs(exclusions) do
    if name:find(e.name) then return e.methodOfCounted and "method" or "no" end
  end
end
local function add(name, value)
  if not excluded(name) then entries[#entries + 1] = {name, value} end
end
local function functions(prefix, t, out)
  if type(t) ~= "table" then return end
  for k, v in next, t do
    if type(k) == "string" and type(v) == "function" then out(prefix .. k, v) end
  end
end
local function namespace(path, t)
  if seen[t] then return end
  seen[t] = true
  for k, v in next, t do
    if type(k) == "string" then
      if type(v) == "function" then
        add(path .. "." .. k, v)
      elseif type(v) == "table" then
        namespace(path .. "." .. k, v)
      end
    end
  end
  local mt = debug.getmetatable(t)
  if type(mt) == "table" then
    if rawget(mt, "__call") ~= nil then add(path .. "()", t) end
    functions(path .. ".get.", rawget(mt, ".get"), add)
    functions(path .. ".set.", rawget(mt, ".set"), add)
    functions(path .. ".fn.", rawget(mt, ".fn"), add)
  end
end
for _, name in ipairs(modules) do namespace(name, _G[name]) end
functions("", {swig_type = swig_type, swig_equals = swig_equals}, add)

local function counted(mt, depth)
  if depth > 64 then return false end
  if rawget(mt, ".type") == "RCObject" then return true end
  for _, base in ipairs(rawget(mt, ".bases") or {}) do
    if counted(base, depth + 1) then return true end
  end
  return false
end

local own = {}
for _, mt in next, debug.getregistry().SWIG do
  local name = type(mt) == "table" and rawget(mt, ".type")
  if type(name) == "string" then
    local list, isCounted = {}, counted(mt, 0)
    local function member(entry, value)
      local rule = excluded(entry)
      if rule == nil or (rule == "method" and isCounted) then
        entries[#entries + 1] = {entry, value}
        list[#list + 1] = value
        if rule == "method" then methodOnly[value] = true end
      end
    end
    functions(name .. ":", mt, member)
    functions(name .. ":", rawget(mt, ".fn"), member)
    functions(name .. ".get:", rawget(mt, ".get"), member)
    functions(name .. ".set:", rawget(mt, ".set"), member)
    local static = rawget(mt, ".static")
    if type(static) == "table" then
      functions(name .. ".static:", static, add)
      functions(name .. ".static.fn:", rawget(static, ".fn"), add)
      functions(name .. ".static.get:", rawget(static, ".get"), add)
      functions(name .. ".static.set:", rawget(static, ".set"), add)
    end
    own[name] = {mt = mt, list = list}
  end
end

table.sort(entries, function(a, b) return a[1] < b[1] end)
local names, values, index, callable = {}, {}, {}, {}
for _, e in ipairs(entries) do
  if index[e[2]] == nil then
    names[#names + 1] = e[1]
    values[#values + 1] = e[2]
    index[e[2]] = #values
    if not methodOnly[e[2]] then callable[#callable + 1] = #values end
  end
end

local classes = {}
for name, class in next, own do
  local out, done = {}, {}
  local function gather(mt, depth)
    if depth > 64 or done[mt] then return end
    done[mt] = true
    local c = own[rawget(mt, ".type")]
    if c then
      local sorted = {}
      for _, v in ipairs(c.list) do sorted[#sorted + 1] = index[v] end
      table.sort(sorted)
      for _, i in ipairs(sorted) do out[#out + 1] = i end
    end
    local bases = rawget(mt, ".bases")
    if type(bases) == "table" then
      for _, base in ipairs(bases) do gather(base, depth + 1) end
    end
  end
  gather(class.mt, 0)
  classes[name] = out
end
return names, values, classes, callable
)lua";

// The constants every input starts with, slot 0 being nil.
constexpr const char* kConstants = R"lua(
local foreign = ...
return {n = 40, nil, true, false, 0, 1, -1, 2, 3, 7, 0.5, -0.0, 1 / 0, -1 / 0, 0 / 0, 1e39, -1e39, 1e308,
  2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, 2 ^ 53, 2 ^ 63, math.maxinteger, math.mininteger, 65536, 1e-45,
  "", "a", "Group", "name", "\0x", "123", "/nonexistent/file", {}, {1, 2, 3}, {x = 1, "a"},
  function(...) return ... end, function() error("raised by a script") end,
  setmetatable({}, {__index = function() error("raised by __index") end}), foreign}
)lua";

constexpr const char* kIndexer = "local o, k = ... return o[k]";
constexpr const char* kAssigner = "local o, k, v = ... o[k] = v";

int Reference(lua_State* L, const char* code, const char* name) {
  if (luaL_loadbuffer(L, code, std::strlen(code), name) != LUA_OK) Fail(lua_tostring(L, -1));
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

const std::vector<int> kNoMembers;

}  // namespace

const std::vector<std::string>& LoadModulesOnce() {
  static std::vector<std::string> found;
  static bool loaded = false;
  if (loaded) return found;
  loaded = true;
  for (const char* name : kModules) {
    const std::string path = fuzzkit::LibDirectory() + "/" + name + ".so";
    if (::access(path.c_str(), R_OK) != 0) {
      if (found.empty()) Fail("morvexscript is not built at " + path);
      continue;
    }
    if (::dlopen(path.c_str(), RTLD_NOW) == nullptr) Fail(std::string("cannot load ") + path + ": " + ::dlerror());
    found.push_back(name);
  }
  return found;
}

WrapperSession::WrapperSession() {
  Open();
  CollectCallables();
  FillConstants();
}

WrapperSession::~WrapperSession() {
  lua_sethook(L_, nullptr, 0, 0);
  lua_close(L_);
}

void WrapperSession::Open() {
  luaMemory = 0;
  L_ = lua_newstate(Allocate, nullptr);
  if (L_ == nullptr) Fail("cannot create a Lua state");
  luaL_openlibs(L_);
  lua_getglobal(L_, "package");
  lua_pushstring(L_, (fuzzkit::LibDirectory() + "/?.so").c_str());
  lua_setfield(L_, -2, "cpath");
  lua_pop(L_, 1);
  for (const std::string& name : LoadModulesOnce()) {
    lua_getglobal(L_, "require");
    lua_pushstring(L_, name.c_str());
    if (lua_pcall(L_, 1, 1, 0) != LUA_OK) Fail("require " + name + ": " + lua_tostring(L_, -1));
    lua_setglobal(L_, name.c_str());
  }
}

void WrapperSession::CollectCallables() {
  const int top = lua_gettop(L_);
  if (luaL_loadbuffer(L_, kCollect, std::strlen(kCollect), "collect") != LUA_OK) Fail(lua_tostring(L_, -1));
  lua_newtable(L_);
  int n = 0;
  for (const std::string& name : LoadModulesOnce()) {
    lua_pushstring(L_, name.c_str());
    lua_rawseti(L_, -2, ++n);
  }
  lua_newtable(L_);
  n = 0;
  for (const Exclusion& e : kExclusions) {
    lua_newtable(L_);
    lua_pushstring(L_, e.name);
    lua_setfield(L_, -2, "name");
    lua_pushboolean(L_, e.methodOfCounted);
    lua_setfield(L_, -2, "methodOfCounted");
    lua_rawseti(L_, -2, ++n);
  }
  if (lua_pcall(L_, 2, 4, 0) != LUA_OK) Fail(std::string("collecting the callables: ") + lua_tostring(L_, -1));
  const int names = top + 1, classes = top + 3, callable = top + 4;
  const lua_Integer calls = static_cast<lua_Integer>(lua_rawlen(L_, callable));
  for (lua_Integer i = 1; i <= calls; ++i) {
    lua_rawgeti(L_, callable, i);
    callable_.push_back(static_cast<int>(lua_tointeger(L_, -1)) - 1);
    lua_pop(L_, 1);
  }
  const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L_, names));
  for (lua_Integer i = 1; i <= count; ++i) {
    lua_rawgeti(L_, names, i);
    names_.push_back(lua_tostring(L_, -1));
    lua_pop(L_, 1);
  }
  lua_pushnil(L_);
  while (lua_next(L_, classes)) {
    std::vector<int>& list = members_[lua_tostring(L_, -2)];
    const lua_Integer m = static_cast<lua_Integer>(lua_rawlen(L_, -1));
    for (lua_Integer i = 1; i <= m; ++i) {
      lua_rawgeti(L_, -1, i);
      list.push_back(static_cast<int>(lua_tointeger(L_, -1)) - 1);
      lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
  }
  lua_pushvalue(L_, top + 2);
  callables_ = luaL_ref(L_, LUA_REGISTRYINDEX);
  lua_settop(L_, top);
  if (callable_.empty()) Fail("no callable found");
}

void WrapperSession::FillConstants() {
  if (luaL_loadbuffer(L_, kConstants, std::strlen(kConstants), "constants") != LUA_OK) Fail(lua_tostring(L_, -1));
  // A userdata that no module made: wrappers must refuse it.
  std::memset(lua_newuserdata(L_, 64), 0, 64);
  if (lua_pcall(L_, 1, 1, 0) != LUA_OK) Fail(lua_tostring(L_, -1));
  lua_getfield(L_, -1, "n");
  if (lua_tointeger(L_, -1) != kConstantCount) Fail("the constants do not fill their slots");
  lua_pop(L_, 1);
  lua_pushnil(L_);
  lua_setfield(L_, -2, "n");
  pool_ = luaL_ref(L_, LUA_REGISTRYINDEX);
  indexer_ = Reference(L_, kIndexer, "index");
  assigner_ = Reference(L_, kAssigner, "assign");
}

int WrapperSession::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::vector<int>& WrapperSession::Members(const std::string& type) const {
  auto it = members_.find(type);
  return it == members_.end() ? kNoMembers : it->second;
}

void WrapperSession::PushSlot(int slot) {
  lua_rawgeti(L_, LUA_REGISTRYINDEX, pool_);
  lua_rawgeti(L_, -1, slot % kPoolSize + 1);
  lua_remove(L_, -2);
}

// Copies the value at index into a result slot.
void WrapperSession::Keep(int index, int slot) {
  index = lua_absindex(L_, index);
  lua_rawgeti(L_, LUA_REGISTRYINDEX, pool_);
  lua_pushvalue(L_, index);
  lua_rawseti(L_, -2, kConstantCount + slot % kSlotCount + 1);
  lua_pop(L_, 1);
}

// With LUAWRAPPERS_TRACE set in the environment, each call is written to
// standard output: what a reproducer does, step by step.
bool Tracing() {
  static const bool tracing = std::getenv("LUAWRAPPERS_TRACE") != nullptr;
  return tracing;
}

void Trace(lua_State* L, int first, int count, const char* what) {
  std::fprintf(stderr, "%s", what);
  for (int i = 0; i < count; ++i) std::fprintf(stderr, " %s", luaL_typename(L, first + i));
  std::fprintf(stderr, "\n");
}

// Calls what the stack holds (function, then arguments); errors are fine,
// up to three results join the pool from slot `to` on.
void WrapperSession::CallWithResults(int arguments, int to) {
  const int base = lua_gettop(L_) - arguments - 1;
  if (Tracing()) {
    std::string what = "call";
    lua_rawgeti(L_, LUA_REGISTRYINDEX, callables_);
    for (size_t i = 0; i < names_.size(); ++i) {
      lua_rawgeti(L_, -1, static_cast<lua_Integer>(i) + 1);
      const bool same = lua_rawequal(L_, -1, base + 1);
      lua_pop(L_, 1);
      if (same) what = names_[i];
    }
    lua_pop(L_, 1);
    Trace(L_, base + 2, arguments, what.c_str());
  }
  if (lua_pcall(L_, arguments, LUA_MULTRET, 0) != LUA_OK) {
    if (Tracing()) std::fprintf(stderr, "  error: %s\n", lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "?");
    lua_settop(L_, base);
    return;
  }
  if (Tracing()) Trace(L_, base + 1, lua_gettop(L_) - base, "  gives");
  const int results = lua_gettop(L_) - base;
  for (int i = 0; i < results && i < 3; ++i) Keep(base + 1 + i, to + i);
  lua_settop(L_, base);
}

std::string WrapperSession::TypeOf(int index) {
  std::string type;
  if (lua_type(L_, index) == LUA_TUSERDATA && lua_getmetatable(L_, index)) {
    lua_pushliteral(L_, ".type");
    if (lua_rawget(L_, -2) == LUA_TSTRING) type = lua_tostring(L_, -1);
    lua_pop(L_, 2);
  }
  return type;
}

std::string WrapperSession::ResultType(int slot) {
  PushSlot(kConstantCount + slot % kSlotCount);
  std::string type = TypeOf(-1);
  lua_pop(L_, 1);
  return type;
}

void WrapperSession::Step(Reader& in) {
  const int count = static_cast<int>(names_.size());
  switch (in.Byte() % kOpCount) {
    case Call: {
      const int to = in.Byte();
      const int callable = callable_[in.Word() % callable_.size()];
      const int arguments = in.Byte() % (kMaxArguments + 1);
      lua_rawgeti(L_, LUA_REGISTRYINDEX, callables_);
      lua_rawgeti(L_, -1, callable + 1);
      lua_remove(L_, -2);
      for (int i = 0; i < arguments; ++i) PushSlot(in.Byte());
      CallWithResults(arguments, to);
      break;
    }
    case Method: {
      const int to = in.Byte();
      const int self = in.Byte();
      const uint16_t pick = in.Word();
      const int extra = in.Byte() % kMaxArguments;
      PushSlot(self);
      const std::vector<int>& members = Members(TypeOf(-1));
      const int callable = members.empty() ? callable_[pick % callable_.size()] : members[pick % members.size()];
      lua_rawgeti(L_, LUA_REGISTRYINDEX, callables_);
      lua_rawgeti(L_, -1, callable + 1);
      lua_remove(L_, -2);
      lua_insert(L_, -2);
      for (int i = 0; i < extra; ++i) PushSlot(in.Byte());
      CallWithResults(extra + 1, to);
      break;
    }
    case Index: {
      const int to = in.Byte();
      lua_rawgeti(L_, LUA_REGISTRYINDEX, indexer_);
      PushSlot(in.Byte());
      PushSlot(in.Byte());
      CallWithResults(2, to);
      break;
    }
    case NewIndex: {
      lua_rawgeti(L_, LUA_REGISTRYINDEX, assigner_);
      PushSlot(in.Byte());
      PushSlot(in.Byte());
      PushSlot(in.Byte());
      CallWithResults(3, 0);
      break;
    }
    case Collect:
      lua_gc(L_, LUA_GCCOLLECT, 0);
      break;
    case Literal: {
      const int to = in.Byte();
      switch (in.Byte() % kLiteralCount) {
        case Double: {
          double value;
          in.Bytes(&value, sizeof value);
          lua_pushnumber(L_, value);
          break;
        }
        case Integer: {
          int64_t value;
          in.Bytes(&value, sizeof value);
          lua_pushinteger(L_, static_cast<lua_Integer>(value));
          break;
        }
        case Name: {
          const std::string& name = names_[in.Word() % count];
          const size_t cut = name.find_last_of(".:");
          lua_pushstring(L_, name.c_str() + (cut == std::string::npos ? 0 : cut + 1));
          break;
        }
        default: {
          char text[kMaxTextLength];
          const size_t length = in.Byte() % kMaxTextLength;
          in.Bytes(text, length);
          lua_pushlstring(L_, text, length);
          break;
        }
      }
      Keep(-1, to);
      lua_pop(L_, 1);
      break;
    }
    default: {
      lua_rawgeti(L_, LUA_REGISTRYINDEX, pool_);
      lua_pushnil(L_);
      lua_rawseti(L_, -2, kConstantCount + in.Byte() % kSlotCount + 1);
      lua_pop(L_, 1);
      break;
    }
  }
}

void WrapperSession::Run(const uint8_t* data, size_t size) {
  Reader in(data, size);
  instructionsLeft = kInstructionBudget;
  lua_sethook(L_, CountInstructions, LUA_MASKCOUNT, kHookEvery);
  for (int step = 0; step < kMaxSteps && !in.AtEnd(); ++step) {
    Step(in);
    if (step % kCollectEvery == kCollectEvery - 1) lua_gc(L_, LUA_GCCOLLECT, 0);
  }
  lua_sethook(L_, nullptr, 0, 0);
}

}  // namespace luafuzz
