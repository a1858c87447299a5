#include "ProbeClasses.h"

#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/TransformSceneItem.h>

#include <map>

namespace probe {

int Shape::live = 0;
const Widget* Widget::lastMade = nullptr;
const void* Seen::shape = nullptr;
const void* Seen::listener = nullptr;

Shape::Shape() { ++live; }
Shape::~Shape() { --live; }
std::string Shape::Describe() const { return "shape"; }

Listener::~Listener() = default;
int Listener::Notify(int value) { return notified_ += value; }

Widget::Widget() { lastMade = this; }
Widget::~Widget() = default;
std::string Widget::Describe() const { return "widget"; }

std::string Gadget::Describe() const { return "gadget"; }

void TakeShape(Shape* s) { Seen::shape = s; }
void TakeListener(Listener* l) { Seen::listener = l; }

int EchoInt(int v) { return v; }
double EchoUnsigned(unsigned int v) { return v; }
int EchoByte(unsigned char v) { return v; }
double EchoFloat(float v) { return v; }
bool EchoBool(bool v) { return v; }
std::string EchoString(const std::string& s) { return s; }
const char* EchoCString(const char* s) { return s; }
bool IsNull(void* p) { return p == nullptr; }
void Throw(const std::string& message) { throw morvex::Exception("probe", 1, message); }
int LiveShapes() { return Shape::live; }
void DeleteShape(Shape* s) { delete s; }
Shape CopyShape(const Shape& s) { return s; }

namespace {

struct DestructionLog : morvex::SDK::SceneItemEventListener {
  DestructionLog() { morvex::SDK::GetInstance().AddListener(*this); }
  ~DestructionLog() override { morvex::SDK::GetInstance().RemoveListener(*this); }
  std::map<int, int> times;
  void OnSceneItemDestroyed(morvex::SceneItem& item) override { ++times[item.GetId()]; }
};

DestructionLog& Log() {
  static DestructionLog log;
  return log;
}

}  // namespace

morvex::AbstractSceneItemFactory* ItemFactory(int which) {
  Log();
  static morvex::SceneItemFactory<morvex::Group> group(morvex::SceneItemType::Group, "{probe-group}", "Group",
                                                       "Probe", morvex::AbstractSceneItemFactory::IsBranch);
  static morvex::SceneItemFactory<morvex::BranchSceneItem> branch(morvex::SceneItemType::Undefined,
                                                                  "{probe-branch}", "Branch", "Probe", 1);
  static morvex::SceneItemFactory<morvex::TransformSceneItem> transform(
      morvex::SceneItemType::Transform, "{probe-transform}", "Transform", "Probe", 1);
  switch (which) {
    case 0: return &group;
    case 1: return &branch;
    case 2: return &transform;
    default: return nullptr;
  }
}

int ItemId(morvex::SceneItem* item) { return item ? item->GetId() : 0; }

int TimesDestroyed(int id) {
  auto it = Log().times.find(id);
  return it == Log().times.end() ? 0 : it->second;
}

}  // namespace probe
