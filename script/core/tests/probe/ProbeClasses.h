// Small classes that exist only to exercise the binding runtime: a class with
// a second base whose part does not start at the object's address, every
// kind of argument, and scene items whose destruction is counted.
#pragma once

#include <morvex/AbstractComponent.h>
#include <morvex/SceneItem.h>
#include <morvex/SDK.h>
#include <morvex/Slot.h>

#include <functional>
#include <string>
#include <unordered_set>

#include <glm/glm.hpp>

namespace probe {

class Shape {
 public:
  Shape();
  Shape(const Shape& other);
  virtual ~Shape();
  virtual std::string Describe() const;
  void SetSize(int size) { size_ = size; }
  int GetSize() const { return size_; }
  static int live;  // Shapes alive

 private:
  int size_ = 0;
};

class Listener {
 public:
  virtual ~Listener();
  virtual int Notify(int value);
  int notified_ = 0;
};

class Widget : public Shape, public Listener {
 public:
  Widget();
  ~Widget() override;
  std::string Describe() const override;
  static const Widget* lastMade;
};

class Gadget : public Widget {
 public:
  std::string Describe() const override;
};

// Where the probe functions last saw their argument.
struct Seen {
  static const void* shape;
  static const void* listener;
};

void TakeShape(Shape*);
void TakeListener(Listener*);

int EchoInt(int);
double EchoUnsigned(unsigned int);
int EchoByte(unsigned char);
double EchoFloat(float);
bool EchoBool(bool);
std::string EchoString(const std::string&);
const char* EchoCString(const char*);
bool IsNull(void*);
void Throw(const std::string& message);  // a morvex::Exception
int LiveShapes();
void DeleteShape(Shape*);  // takes the object over, as a keeper in the core would
Shape CopyShape(const Shape&);

// 0 a Group, 1 a BranchSceneItem, 2 a TransformSceneItem factory; 3 to 9 make
// Animation, AnimationGroup, ArcBall, MeshBatch, OctreeSceneItem, Script and
// SimpleCamera items.
morvex::AbstractSceneItemFactory* ItemFactory(int which);
int ItemId(morvex::SceneItem*);
// How often the item of that id was destroyed since the probe was loaded.
int TimesDestroyed(int id);

// Values whose classes the core module does not bind: one item list that
// scripts fill through the core's list members, and a slot delegate that
// counts its calls.
morvex::SceneItems& SharedItemList();
int ItemListSize();
morvex::SceneItem* ItemListAt(int index);
void ClearItemList();
morvex::VoidSlot::SlotDelegate CountingDelegate();
int DelegateCalls();

// Visitors that count the items they see, an empty visited set, and vector
// and matrix values, as other modules would hand them to scripts.
std::function<bool(morvex::SceneItem&)> CountingVisitor();
std::function<void(morvex::SceneItem&)> CountingEnter();
int Visits();
std::unordered_set<morvex::SceneItem*> EmptyVisitedSet();
morvex::Vector3 Vector(float x, float y, float z);
std::string DescribeVector(const morvex::Vector3&);
glm::mat4 Scaling(float x, float y, float z);
glm::mat3 Matrix3();
std::string DescribeMatrix3(const glm::mat3&);

// What the input wrappers handed the core: the mouse position as "x,y", and
// whether three listener pointers are the SDK's own listener parts.
std::string MousePosition();
bool AreListenerPartsOf(morvex::IMouseListener*, morvex::IKeyboardListener*, morvex::IWindowListener*, morvex::SDK*);

// One shared component whose properties ("Bool", "Int", "Float", "String",
// "Vector3", "Transform", "Item") note each value set, so scripts can tell
// which by-name form reached the core; each call gives it back cleared.
morvex::AbstractComponent* GaugeComponent();
// Deletes a property that a script gave away, as its keeper in the core would.
void DeleteProperty(morvex::AbstractProperty*);
std::string LastGauge();  // "<property> <value>" of the last value set; none: ""

}  // namespace probe
