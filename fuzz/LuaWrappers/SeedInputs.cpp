#include "SeedInputs.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <CoreTest.h>

#include "WrapperInput.h"
#include "WrapperSession.h"

namespace luafuzz {

namespace {

// Constant slots of the pool (see the session's constants).
enum Constant {
  Nil = 0,
  True = 1,
  Zero = 3,
  One = 4,
  MinusOne = 5,
  Two = 6,
  Three = 7,
  Half = 9,
  NaN = 13,
  Huge = 14,
  Empty = 26,
  TextA = 27,
  TableOf3 = 34,
  PassThrough = 36,
  Raises = 37,
  Foreign = 39
};

// Result slots the prefix fills.
enum Slot : int { Sdk = 0, Item = 1, Factory = 4, Made = 10 };
constexpr int kMadeCount = 5;  // results of the constructor, 3 slots apart

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "LuaWrappers seeds: %s\n", what.c_str());
  std::exit(1);
}

// What a Call step names to call `name`.
int Callable(const WrapperSession& session, const std::string& name) {
  const int index = session.Find(name);
  const std::vector<int>& callable = session.Callable();
  for (size_t i = 0; i < callable.size(); ++i)
    if (callable[i] == index) return static_cast<int>(i);
  Fail("no callable " + name);
}

// The position among the members of `type` of the one named `member`, its
// own or a base's.
int Member(const WrapperSession& session, const std::string& type, const std::string& member) {
  const std::vector<int>& members = session.Members(type);
  for (size_t i = 0; i < members.size(); ++i) {
    const std::string& name = session.Names()[static_cast<size_t>(members[i])];
    if (name.size() > member.size() && name.compare(name.size() - member.size(), member.size(), member) == 0 &&
        name[name.size() - member.size() - 1] == ':')
      return static_cast<int>(i);
  }
  Fail("class " + type + " has no member " + member);
}

// The class of what a result slot holds once the steps so far have run.
std::string TypeAfter(const Writer& w, int slot) {
  std::string type;
  {
    WrapperSession probe;
    probe.Run(w.Bytes().data(), w.Bytes().size());
    type = probe.ResultType(slot);
  }
  morvex::testing::ResetCore();
  return type;
}

// The SDK, a group item from it, and the group's factory,
// which the constructors of items take.
Writer Prefix(const WrapperSession& session) {
  Writer w;
  w.CallAt(Sdk, Callable(session, "morvexscript.SDK_GetInstance"), {});
  const std::string sdk = TypeAfter(w, Sdk);
  const int create = Member(session, sdk, "CreateSceneItem");
  w.Number(Factory + 1, 12);  // the group's item type
  w.MethodOf(Factory - 1, Writer::Result(Sdk), Member(session, sdk, "GetFactoryManager"), {});
  w.MethodOf(Factory, Writer::Result(Factory - 1), Member(session, TypeAfter(w, Factory - 1), "ItemWithType"),
             {Writer::Result(Factory + 1)});
  w.MethodOf(Factory + 3, Writer::Result(Sdk), create, {Writer::Result(Factory + 1)});
  w.CallAt(Item, Callable(session, "morvexscript.CastSceneItemToGroup"), {Writer::Result(Factory + 3)});
  for (int slot : {Factory, Item})
    if (TypeAfter(w, slot).empty()) Fail("the seeds' prefix leaves slot " + std::to_string(slot) + " empty");
  return w;
}

// Every member of the object in `slot`, with a few argument shapes in turn,
// and a full collection every few calls.
void CallEveryMember(const WrapperSession& session, Writer& w, const std::string& type, int slot) {
  const std::vector<std::vector<int>> shapes = {{},          {One}, {Writer::Result(Item)},          {TextA},
                                                {Zero, One}, {NaN}, {Writer::Result(Factory), Half}, {Huge}};
  const std::vector<int>& members = session.Members(type);
  for (size_t i = 0; i < members.size(); ++i) {
    w.MethodOf(Made + 3 * kMadeCount + static_cast<int>(i % 8), Writer::Result(slot), static_cast<int>(i),
               shapes[i % shapes.size()]);
    if (i % 6 == 5) w.CollectNow();
  }
}

void ClassSeeds(const fuzzkit::SeedSink& sink, std::set<std::string>& written) {
  WrapperSession names;
  for (size_t c = 0; c < names.Names().size(); ++c) {
    const std::string& name = names.Names()[c];
    if (name.size() < 2 || name.compare(name.size() - 2, 2, "()") != 0) continue;
    Writer w = Prefix(names);
    const int ctor = Callable(names, name);
    const std::vector<std::vector<int>> arguments = {
        {}, {Writer::Result(Factory)}, {Writer::Result(Item)}, {One, Two, Three}, {Writer::Result(Factory), TextA}};
    for (int k = 0; k < kMadeCount; ++k) w.CallAt(Made + 3 * k, ctor, arguments[static_cast<size_t>(k)]);
    std::string type;
    int slot = 0;
    for (int k = 0; k < kMadeCount && type.empty(); ++k) {
      slot = Made + 3 * k;
      type = TypeAfter(w, slot);
    }
    if (type.empty() || !written.insert(type).second) continue;
    CallEveryMember(names, w, type, slot);
    sink("class-" + type, w.Bytes());
  }
}

// Using an object after a script ran its __gc, spent its reference with
// Release, balanced AddRef and Release, or disowned it.
void Reproducers(const fuzzkit::SeedSink& sink) {
  WrapperSession names;
  const int group = Callable(names, "morvexscript.Group()");
  const std::string type = TypeAfter(Prefix(names), Item);
  const auto member = [&](const char* m) { return Member(names, type, m); };
  const int made = Writer::Result(Made);
  struct Case {
    const char* name;
    std::vector<const char*> calls;
  };
  const Case cases[] = {
      {"gc-then-use", {"__gc", "GetParent", "GetChildCount", "__gc"}},
      {"release-then-use", {"Release", "GetChildCount", "Release", "AddRef"}},
      {"addref-release", {"AddRef", "AddRef", "Release", "Release", "Release", "GetChildCount"}},
      {"disown-then-use", {"__disown", "GetChildCount", "Release"}},
  };
  for (const Case& c : cases) {
    Writer w = Prefix(names);
    w.CallAt(Made, group, {Writer::Result(Factory)});
    w.MethodOf(Made + 1, Writer::Result(Item), member("InsertChildAtIndex"), {made});
    for (const char* call : c.calls) {
      w.MethodOf(Made + 2, made, member(call), {});
      w.CollectNow();
    }
    w.DropSlot(Made);
    w.CollectNow();
    w.MethodOf(Made + 2, Writer::Result(Item), member("GetChildCount"), {});
    w.MethodOf(Made + 2, Writer::Result(Item), member("GetChildAtIndex"), {Zero});
    w.MethodOf(Made + 3, Writer::Result(Made + 2), member("GetChildCount"), {});
    sink(c.name, w.Bytes());
  }
}

// Values of a child that the script got from its parent (borrowed) while
// another value owns it: the child removed and its owner collected, or a
// release through the borrowed value.
void BorrowedChildren(const fuzzkit::SeedSink& sink) {
  WrapperSession names;
  const int group = Callable(names, "morvexscript.Group()");
  const std::string type = TypeAfter(Prefix(names), Item);
  const auto member = [&](const char* m) { return Member(names, type, m); };
  const int parent = Writer::Result(Made), child = Writer::Result(Made + 1), borrowed = Writer::Result(Made + 2);
  for (const char* last : {"RemoveChild", "Release"}) {
    Writer w = Prefix(names);
    w.CallAt(Made, group, {Writer::Result(Factory)});
    w.CallAt(Made + 1, group, {Writer::Result(Factory)});
    w.MethodOf(Made + 3, parent, member("InsertChildAtIndex"), {child});
    w.MethodOf(Made + 2, parent, member("GetChildAtIndex"), {Zero});
    if (std::string(last) == "RemoveChild") {
      w.DropSlot(Made + 1);
      w.CollectNow();
      w.MethodOf(Made + 3, parent, member("RemoveChild"), {borrowed});
    } else {
      w.MethodOf(Made + 3, borrowed, member("Release"), {});
      w.DropSlot(Made + 1);
      w.CollectNow();
    }
    w.CollectNow();
    w.MethodOf(Made + 3, borrowed, member("GetChildCount"), {});
    w.MethodOf(Made + 3, parent, member("GetChildAtIndex"), {Zero});
    w.MethodOf(Made + 4, Writer::Result(Made + 3), member("GetChildCount"), {});
    sink(std::string("borrowed-child-") + last, w.Bytes());
  }
}

}  // namespace

void WriteSeeds(const fuzzkit::SeedSink& sink) {
  std::set<std::string> written;
  ClassSeeds(sink, written);
  Reproducers(sink);
  BorrowedChildren(sink);
}

}  // namespace luafuzz
