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
#include <morvex/Transform.h>
#include <morvex/TransformSceneItem.h>

#include <map>
#include <sstream>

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

namespace {

class Gauges : public morvex::AbstractComponent {
 public:
  void ExtendPropertyMap() override {
    using morvex::Delegate0;
    using morvex::Delegate1;
    using morvex::TypedProperty;
    properties_->push_back(new TypedProperty<bool>("Bool", Delegate0<bool>(this, &Gauges::GetBool),
                                                   Delegate1<bool, void>(this, &Gauges::SetBool)));
    properties_->push_back(new TypedProperty<int>("Int", Delegate0<int>(this, &Gauges::GetInt),
                                                  Delegate1<int, void>(this, &Gauges::SetInt)));
    properties_->push_back(new TypedProperty<float>("Float", Delegate0<float>(this, &Gauges::GetFloat),
                                                    Delegate1<float, void>(this, &Gauges::SetFloat)));
    properties_->push_back(
        new TypedProperty<const std::string&>("String", Delegate0<const std::string&>(this, &Gauges::GetString),
                                              Delegate1<const std::string&, void>(this, &Gauges::SetString)));
    properties_->push_back(new TypedProperty<const morvex::Vector3&>(
        "Vector3", Delegate0<const morvex::Vector3&>(this, &Gauges::GetVector),
        Delegate1<const morvex::Vector3&, void>(this, &Gauges::SetVector)));
    properties_->push_back(new TypedProperty<const morvex::Transform&>(
        "Transform", Delegate0<const morvex::Transform&>(this, &Gauges::GetTransform),
        Delegate1<const morvex::Transform&, void>(this, &Gauges::SetTransform)));
    properties_->push_back(new morvex::SceneItemDerivedProperty<morvex::SceneItem>(
        "Item", morvex::SceneItemType::Undefined, "", Delegate0<morvex::SceneItem*>(this, &Gauges::GetItem),
        Delegate1<morvex::SceneItem*, void>(this, &Gauges::SetItem)));
  }
  bool GetBool() { return b_; }
  void SetBool(bool v) { Note("Bool", v ? "true" : "false"), b_ = v; }
  int GetInt() { return i_; }
  void SetInt(int v) { Note("Int", std::to_string(v)), i_ = v; }
  float GetFloat() { return f_; }
  void SetFloat(float v) {
    std::ostringstream text;
    text << v;
    Note("Float", text.str()), f_ = v;
  }
  const std::string& GetString() { return s_; }
  void SetString(const std::string& v) { Note("String", v), s_ = v; }
  const morvex::Vector3& GetVector() { return v_; }
  void SetVector(const morvex::Vector3& v) { Note("Vector3", Numbers(&v[0], 3)), v_ = v; }
  const morvex::Transform& GetTransform() { return t_; }
  void SetTransform(const morvex::Transform& v) { Note("Transform", Numbers(&v.Position()[0], 3)), t_ = v; }
  morvex::SceneItem* GetItem() { return item_; }
  void SetItem(morvex::SceneItem* v) { Note("Item", v ? std::to_string(v->GetId()) : "null"), item_ = v; }

  std::string last;

 private:
  void Note(const char* name, const std::string& value) { last = std::string(name) + " " + value; }
  bool b_ = false;
  int i_ = 0;
  float f_ = 0;
  std::string s_;
  morvex::Vector3 v_{0.0f};
  morvex::Transform t_;
  morvex::SceneItem* item_ = nullptr;
};

Gauges& TheGauges() {
  static Gauges gauges;
  return gauges;
}

}  // namespace

morvex::AbstractComponent* GaugeComponent() {
  Gauges& gauges = TheGauges();
  gauges.SetBool(false), gauges.SetInt(0), gauges.SetFloat(0), gauges.SetString(""),
      gauges.SetVector(morvex::Vector3(0.0f)), gauges.SetTransform(morvex::Transform()), gauges.SetItem(nullptr);
  gauges.last.clear();
  return &gauges;
}

std::string LastGauge() { return TheGauges().last; }

void DeleteProperty(morvex::AbstractProperty* property) { delete property; }

}  // namespace probe
