#include "ProbeClasses.h"

#include <cstdio>

#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/Mouse.h>
#include <morvex/SDK.h>
#include <morvex/Animation.h>
#include <morvex/AnimationGroup.h>
#include <morvex/ArcBall.h>
#include <morvex/MeshBatch.h>
#include <morvex/OctreeSceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Script.h>
#include <morvex/SimpleCamera.h>
#include <morvex/TransformSceneItem.h>

#include <map>

namespace probe {

int Shape::live = 0;
const Widget* Widget::lastMade = nullptr;
const void* Seen::shape = nullptr;
const void* Seen::listener = nullptr;

Shape::Shape() { ++live; }
Shape::Shape(const Shape& other) : size_(other.size_) { ++live; }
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
  static morvex::SceneItemFactory<morvex::Group> group(morvex::SceneItemType::Group, "{probe-group}", "Group", "Probe",
                                                       morvex::AbstractSceneItemFactory::IsBranch);
  static morvex::SceneItemFactory<morvex::BranchSceneItem> branch(morvex::SceneItemType::Undefined, "{probe-branch}",
                                                                  "Branch", "Probe", 1);
  static morvex::SceneItemFactory<morvex::TransformSceneItem> transform(morvex::SceneItemType::Transform,
                                                                        "{probe-transform}", "Transform", "Probe", 1);
  // Items that only the casts reach so far.
  static morvex::SceneItemFactory<morvex::Animation> animation(morvex::SceneItemType::Animation, "{probe-animation}",
                                                               "Animation", "Probe", 0);
  static morvex::SceneItemFactory<morvex::AnimationGroup> animationGroup(
      morvex::SceneItemType::AnimationGroup, "{probe-animation-group}", "AnimationGroup", "Probe", 1);
  static morvex::SceneItemFactory<morvex::ArcBall> arcBall(morvex::SceneItemType::ArcBall, "{probe-arcball}", "ArcBall",
                                                           "Probe", 1);
  static morvex::SceneItemFactory<morvex::MeshBatch> meshBatch(morvex::SceneItemType::MeshBatch, "{probe-meshbatch}",
                                                               "MeshBatch", "Probe", 0);
  static morvex::SceneItemFactory<morvex::OctreeSceneItem> octree(morvex::SceneItemType::Octree, "{probe-octree}",
                                                                  "Octree", "Probe", 1);
  static morvex::SceneItemFactory<morvex::Script> script(morvex::SceneItemType::Script, "{probe-script}", "Script",
                                                         "Probe", 0);
  static morvex::SceneItemFactory<morvex::SimpleCamera> simpleCamera(
      morvex::SceneItemType::SimpleCamera, "{probe-simplecamera}", "SimpleCamera", "Probe", 1);
  switch (which) {
    case 0:
      return &group;
    case 1:
      return &branch;
    case 2:
      return &transform;
    case 3:
      return &animation;
    case 4:
      return &animationGroup;
    case 5:
      return &arcBall;
    case 6:
      return &meshBatch;
    case 7:
      return &octree;
    case 8:
      return &script;
    case 9:
      return &simpleCamera;
    default:
      return nullptr;
  }
}

int ItemId(morvex::SceneItem* item) { return item ? item->GetId() : 0; }

int TimesDestroyed(int id) {
  auto it = Log().times.find(id);
  return it == Log().times.end() ? 0 : it->second;
}

morvex::SceneItems& SharedItemList() {
  static morvex::SceneItems list;
  return list;
}

int ItemListSize() { return static_cast<int>(SharedItemList().size()); }

morvex::SceneItem* ItemListAt(int index) {
  return index >= 0 && index < ItemListSize() ? SharedItemList()[static_cast<size_t>(index)] : nullptr;
}

void ClearItemList() { SharedItemList().clear(); }

namespace {

struct Counter {
  int calls = 0;
  void Count() { ++calls; }
};

Counter& TheCounter() {
  static Counter counter;
  return counter;
}

}  // namespace

morvex::VoidSlot::SlotDelegate CountingDelegate() {
  return morvex::VoidSlot::SlotDelegate(&TheCounter(), &Counter::Count);
}

int DelegateCalls() { return TheCounter().calls; }

namespace {

int visits = 0;

std::string Numbers(const float* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%g", i ? "," : "", static_cast<double>(v[i]));
    out += text;
  }
  return out;
}

}  // namespace

std::function<bool(morvex::SceneItem&)> CountingVisitor() {
  return [](morvex::SceneItem&) {
    ++visits;
    return true;
  };
}

std::function<void(morvex::SceneItem&)> CountingEnter() {
  return [](morvex::SceneItem&) { ++visits; };
}

int Visits() { return visits; }

std::unordered_set<morvex::SceneItem*> EmptyVisitedSet() { return {}; }

morvex::Vector3 Vector(float x, float y, float z) { return morvex::Vector3(x, y, z); }

std::string DescribeVector(const morvex::Vector3& v) { return Numbers(&v.x, 3); }

glm::mat4 Scaling(float x, float y, float z) {
  glm::mat4 m(1.0f);
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
  m[3] = glm::vec4(1, 2, 3, 1);
  return m;
}

glm::mat3 Matrix3() { return glm::mat3(0.0f); }

std::string DescribeMatrix3(const glm::mat3& m) { return Numbers(&m[0][0], 9); }

std::string MousePosition() {
  const morvex::Mouse::Point& p = morvex::Mouse::GetInstance().GetPosition();
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

bool AreListenerPartsOf(morvex::IMouseListener* mouse, morvex::IKeyboardListener* keyboard,
                        morvex::IWindowListener* window, morvex::SDK* sdk) {
  return mouse == static_cast<morvex::IMouseListener*>(sdk) &&
         keyboard == static_cast<morvex::IKeyboardListener*>(sdk) &&
         window == static_cast<morvex::IWindowListener*>(sdk) && static_cast<void*>(keyboard) != sdk;
}

}  // namespace probe
