// Animations: frames found by time, targets held and removed, playback over
// frame times, interpolation of a property between frames, signals, and
// iterators and tasks that outlive their animation.
#include <morvex/Animation.h>
#include <morvex/AnimationKeyFrameIterator.h>
#include <morvex/AnimationTargetIterator.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/NullRenderer.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>
#include <morvex/TargetSerialiser.h>
#include <morvex/TransformSceneItem.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace morvex;

namespace {

template <class T>
AbstractSceneItemFactory& FactoryOf() {
  static SceneItemFactory<T> factory(SceneItemType::Extension, "{2E6B8A41-7C93-4D15-B0F2-5A8C1E3D9B67}", "Animated",
                                     "Tests", 0);
  return factory;
}

struct Scene {
  RCPtr<Animation> animation{new Animation(FactoryOf<Animation>())};
  RCPtr<TransformSceneItem> item{new TransformSceneItem(FactoryOf<TransformSceneItem>())};
  AbstractProperty* transform = item->GetPropertyByName("Transform");

  KeyFrameOf<Transform>* Frame(float time, const Vector3& position) {
    auto* frame = static_cast<KeyFrameOf<Transform>*>(animation->CreateFrameOfType(AbstractProperty::TRANSFORM));
    frame->SetTime(time);
    frame->SetValue(Transform(position, Quaternion(1, 0, 0, 0), Vector3(1)));
    animation->AddKeyFrame(frame);
    return frame;
  }
  void Target() {
    AnimationTarget target(item.get(), transform);
    animation->AddTarget(&target);
  }
  float X() const { return item->GetTransform().Position().x; }
};

TEST(AnimationTest, FramesAreFoundInTimeOrder) {
  Scene s;
  AnimationKeyFrame* late = s.Frame(2.0f, Vector3(0));
  AnimationKeyFrame* early = s.Frame(0.0f, Vector3(0));
  AnimationKeyFrame* middle = s.Frame(1.0f, Vector3(0));
  s.animation->AddKeyFrame(middle);  // already there: once only
  EXPECT_EQ(3, s.animation->GetKeyFrameCount());
  EXPECT_EQ(early, s.animation->FrameAtIndex(0));
  EXPECT_EQ(middle, s.animation->FrameAtIndex(1));
  EXPECT_EQ(late, s.animation->FrameAtIndex(2));
  EXPECT_EQ(nullptr, s.animation->FrameAtIndex(3));
  EXPECT_EQ(nullptr, s.animation->FrameAtIndex(-1));

  const struct {
    float time;
    AnimationKeyFrame* expected;
  } cases[] = {{-0.5f, nullptr}, {0.0f, early}, {0.99f, early}, {1.0f, middle}, {7.0f, late}};
  for (const auto& c : cases) EXPECT_EQ(c.expected, s.animation->FrameAtTime(c.time)) << c.time;

  // A time changed on the frame itself moves it.
  early->SetTime(3.0f);
  EXPECT_EQ(early, s.animation->FrameAtIndex(2));

  s.animation->RemoveKeyFrame(middle);
  EXPECT_EQ(2, s.animation->GetKeyFrameCount());
  middle->SetTime(0.5f);  // still owned by the animation, so still valid
  s.animation->AddKeyFrame(middle);
  EXPECT_EQ(middle, s.animation->FrameAtIndex(0));
}

TEST(AnimationTest, FrameTypesAndOwnership) {
  Scene s;
  const struct {
    AbstractProperty::Type type;
    bool made;
  } cases[] = {{AbstractProperty::FLOAT, true},
               {AbstractProperty::VECTOR2, true},
               {AbstractProperty::VECTOR3, true},
               {AbstractProperty::RGBA, true},
               {AbstractProperty::QUATERNION, true},
               {AbstractProperty::TRANSFORM, true},
               {AbstractProperty::BOOL, false},
               {AbstractProperty::STRING, false},
               {static_cast<AbstractProperty::Type>(99), false}};
  for (const auto& c : cases) {
    AnimationKeyFrame* frame = s.animation->CreateFrameOfType(c.type);
    EXPECT_EQ(c.made, frame != nullptr) << c.type;
    if (frame != nullptr) {
      EXPECT_EQ(c.type, frame->GetType());
    }
  }
  EXPECT_EQ(0, s.animation->GetKeyFrameCount()) << "made frames are not added";

  RCPtr<Animation> other(new Animation(FactoryOf<Animation>()));
  AnimationKeyFrame* foreign = other->CreateFrameOfType(AbstractProperty::FLOAT);
  EXPECT_THROW(s.animation->AddKeyFrame(foreign), Exception);
  EXPECT_EQ(0, s.animation->GetKeyFrameCount());
  s.animation->AddKeyFrame(nullptr);
  EXPECT_EQ(0, s.animation->GetKeyFrameCount());
}

TEST(AnimationTest, TargetsAreCopiesThatHoldTheirItem) {
  Scene s;
  const int before = s.item->ReferenceCount();
  {
    AnimationTarget target(s.item.get(), s.transform);
    s.animation->AddTarget(&target);
    s.animation->AddTarget(nullptr);
  }
  EXPECT_EQ(1, s.animation->GetTargetCount());
  EXPECT_EQ(before + 1, s.item->ReferenceCount());
  AnimationTarget& held = s.animation->GetTargetAtIndex(0);
  EXPECT_EQ(s.item.get(), held.sceneItem_.get());
  EXPECT_EQ(s.transform, held.sceneItemProperty_);

  AnimationTarget& none = s.animation->GetTargetAtIndex(5);
  EXPECT_EQ(nullptr, none.sceneItem_.get());
  EXPECT_EQ(nullptr, none.sceneItemProperty_);
  EXPECT_EQ(&none, &s.animation->GetTargetAtIndex(-1));

  // Removed by an equal target; the removed one stays readable.
  AnimationTarget equal(s.item.get(), s.transform);
  s.animation->RemoveTarget(&equal);
  EXPECT_EQ(0, s.animation->GetTargetCount());
  EXPECT_EQ(s.item.get(), held.sceneItem_.get());

  s.Target();
  s.Target();
  s.animation->RemoveTarget(&s.animation->GetTargetAtIndex(1));
  EXPECT_EQ(1, s.animation->GetTargetCount());
  s.animation->RemoveTargets();
  EXPECT_EQ(0, s.animation->GetTargetCount());
}

TEST(AnimationTest, IteratorsWalkAndOutliveTheirAnimation) {
  auto* animation = new Animation(FactoryOf<Animation>());
  RCPtr<Animation> held(animation);
  AnimationKeyFrame* second = animation->CreateFrameOfType(AbstractProperty::FLOAT);
  second->SetTime(1.0f);
  AnimationKeyFrame* first = animation->CreateFrameOfType(AbstractProperty::FLOAT);
  animation->AddKeyFrame(second);
  animation->AddKeyFrame(first);
  AnimationTarget target;
  animation->AddTarget(&target);

  AnimationKeyFrameIterator frames = animation->GetNewKeyFrameIterator();
  AnimationTargetIterator targets = animation->GetNewTargetIterator();
  EXPECT_EQ(2, frames.Count());
  EXPECT_EQ(first, frames.Next());
  AnimationKeyFrameIterator copy = frames;  // keeps the position
  EXPECT_EQ(second, frames.Next());
  EXPECT_EQ(nullptr, frames.Next());
  EXPECT_EQ(second, copy.Next());
  frames.Reset();
  EXPECT_EQ(first, frames.Next());
  EXPECT_EQ(1, targets.Count());
  EXPECT_EQ(&animation->GetTargetAtIndex(0), targets.Next());
  EXPECT_EQ(nullptr, targets.Next());

  TargetSerialiser task(*animation, 0, "Transform");
  held = nullptr;  // destroyed: the iterators and the task are empty now
  frames.Reset();
  targets.Reset();
  EXPECT_EQ(0, frames.Count());
  EXPECT_EQ(nullptr, frames.Next());
  EXPECT_EQ(0, copy.Count());
  EXPECT_EQ(nullptr, targets.Next());
  SceneSerialiser serialiser;
  task.DoTask(serialiser);
  EXPECT_EQ(0, AnimationKeyFrameIterator(nullptr).Count());
}

TEST(AnimationTest, InterpolatesBetweenFramesByMethod) {
  Scene s;
  s.Target();
  KeyFrameOf<Transform>* from = s.Frame(0.0f, Vector3(0));
  KeyFrameOf<Transform>* to = s.Frame(2.0f, Vector3(10, 0, 0));
  s.animation->Interpolate(0.25f, from, to);
  EXPECT_FLOAT_EQ(2.5f, s.X());
  s.animation->Interpolate(0.5f, nullptr, to);
  EXPECT_FLOAT_EQ(10.0f, s.X());

  // A quarter turn about y against a half turn written the long way round.
  const float h = std::sqrt(0.5f);
  from->SetValue(Transform(Vector3(0), Quaternion(1, 0, 0, 0), Vector3(1)));
  to->SetValue(Transform(Vector3(0), Quaternion(-h, 0, -h, 0), Vector3(1)));
  const struct {
    Animation::InterpolationMethod method;
    bool shortest;
    float t;
    Quaternion expected;
  } cases[] = {
      {Animation::InterpolationMethod_None, false, 0.5f, Quaternion(1, 0, 0, 0)},
      {Animation::InterpolationMethod_None, false, 1.0f, Quaternion(-h, 0, -h, 0)},
      {Animation::InterpolationMethod_Spherical, true, 0.5f,
       Quaternion(std::cos(0.3926991f), 0, std::sin(0.3926991f), 0)},
      {Animation::InterpolationMethod_Linear, true, 0.5f, Quaternion(std::cos(0.3926991f), 0, std::sin(0.3926991f), 0)},
      {Animation::InterpolationMethod_Spherical, false, 0.5f,
       Quaternion(std::cos(1.1780972f), 0, -std::sin(1.1780972f), 0)},
  };
  for (const auto& c : cases) {
    s.animation->SetInterpolationMethod(c.method);
    s.animation->UseShortestPath(c.shortest);
    s.animation->Interpolate(c.t, from, to);
    const Quaternion q = s.item->GetTransform().Orientation();
    const float sign = glm::dot(q, c.expected) < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.expected[i], sign * q[i], 1e-5) << c.method << " " << c.shortest;
  }

  // A frame of another value type writes nothing.
  AnimationKeyFrame* number = s.animation->CreateFrameOfType(AbstractProperty::FLOAT);
  s.animation->SetInterpolationMethod(Animation::InterpolationMethod_Linear);
  s.animation->Interpolate(0.5f, from, to);
  const float x = s.X();
  s.animation->Interpolate(0.5f, number, to);
  EXPECT_EQ(x, s.X());
}

class Listener {
 public:
  void Started(double position) { started.push_back(position); }
  void Stopped() { ++stops; }
  std::vector<double> started;
  int stops = 0;
};

TEST(AnimationTest, PlaysOverFrameTimes) {
  Scene s;
  s.Target();
  s.Frame(0.0f, Vector3(0));
  s.Frame(2.0f, Vector3(10, 0, 0));
  s.animation->SetDuration(2.0f);
  Listener listener;
  TypedSceneItemSlot<double> onStart(nullptr, "Started", Delegate1<double, void>(&listener, &Listener::Started), false);
  VoidSlotForSceneItem onStop(nullptr, "Stopped", Delegate0<void>(&listener, &Listener::Stopped));
  s.animation->animationStarted_.Connect(&onStart);
  s.animation->animationStopped_.Connect(&onStop);
  NullRenderer renderer;

  const struct {
    const char* step;
    void (*action)(Animation&, NullRenderer&);
    float x;
    Animation::PlaybackState state;
  } steps[] = {
      {"start", [](Animation& a, NullRenderer&) { a.Start(); }, 0.0f, Animation::PlaybackState_Started},
      {"first frame at 10 s", [](Animation& a, NullRenderer& r) { a.Render(10000, r); }, 0.0f,
       Animation::PlaybackState_Started},
      {"half a second on", [](Animation& a, NullRenderer& r) { a.Render(10500, r); }, 2.5f,
       Animation::PlaybackState_Started},
      {"paused", [](Animation& a, NullRenderer& r) { a.Pause(), a.Render(11000, r); }, 2.5f,
       Animation::PlaybackState_Paused},
      {"the pause does not count", [](Animation& a, NullRenderer& r) { a.Resume(), a.Render(20000, r); }, 2.5f,
       Animation::PlaybackState_Started},
      {"one second on", [](Animation& a, NullRenderer& r) { a.Render(21000, r); }, 7.5f,
       Animation::PlaybackState_Started},
      {"looped round", [](Animation& a, NullRenderer& r) { a.Render(22000, r); }, 2.5f,
       Animation::PlaybackState_Started},
      {"stop on completion",
       [](Animation& a, NullRenderer& r) { a.SetBehaviour(Animation::StopOnCompleted), a.Render(25000, r); }, 10.0f,
       Animation::PlaybackState_Stopped},
      {"stopped: no change", [](Animation& a, NullRenderer& r) { a.Render(26000, r); }, 10.0f,
       Animation::PlaybackState_Stopped},
      {"start at a position", [](Animation& a, NullRenderer& r) { a.Start(1.0), a.Render(30000, r); }, 5.0f,
       Animation::PlaybackState_Started},
  };
  for (const auto& step : steps) {
    step.action(*s.animation, renderer);
    EXPECT_FLOAT_EQ(step.x, s.X()) << step.step;
    EXPECT_EQ(step.state, s.animation->GetState()) << step.step;
  }
  EXPECT_EQ((std::vector<double>{0.0, 1.0}), listener.started);
  EXPECT_EQ(1, listener.stops);
  s.animation->Stop();
  s.animation->Stop();  // already stopped: no second signal
  EXPECT_EQ(2, listener.stops);
}

TEST(AnimationTest, FramesCanStartFromTheTargetsValue) {
  Scene s;
  s.Target();
  KeyFrameOf<Transform>* from = s.Frame(0.0f, Vector3(0));
  s.Frame(1.0f, Vector3(10, 0, 0));
  from->SetUseExistingValue(true);
  s.item->SetTransform(Transform(Vector3(4, 0, 0), Quaternion(1, 0, 0, 0), Vector3(1)));
  s.animation->Start(0.5);
  EXPECT_FLOAT_EQ(4.0f, from->GetValue().Position().x);
  NullRenderer renderer;
  s.animation->Render(0, renderer);
  EXPECT_FLOAT_EQ(7.0f, s.X());
}

TEST(AnimationTest, RecordKeepsSettingsFramesAndTargets) {
  Scene s;
  s.Target();
  s.Frame(0.5f, Vector3(1, 2, 3))->SetUseExistingValue(true);
  s.animation->SetDuration(4.0f);
  s.animation->SetBehaviour(Animation::StopOnCompleted);
  s.animation->UseShortestPath(true);
  s.animation->SetAnimationType(AbstractProperty::TRANSFORM);
  IODevice device;
  device.Open(IODevice::WriteOnly);
  {
    Archive out(device);
    s.animation->Serialize(out);
  }
  device.Open(IODevice::ReadOnly);
  RCPtr<Animation> loaded(new Animation(FactoryOf<Animation>()));
  Archive in(device);
  // The type and CLSID that SceneItem::Unserialize reads to pick the factory.
  int32_t type = 0;
  std::string clsid;
  in.ReadInt32(type);
  in.ReadString(clsid);
  loaded->Serialize(in);
  EXPECT_EQ(4.0f, loaded->GetDuration());
  EXPECT_EQ(Animation::StopOnCompleted, loaded->GetBehaviour());
  EXPECT_TRUE(loaded->UseShortestPath());
  EXPECT_EQ(AbstractProperty::TRANSFORM, loaded->GetAnimationType());
  ASSERT_EQ(1, loaded->GetKeyFrameCount());
  auto* frame = dynamic_cast<KeyFrameOf<Transform>*>(loaded->FrameAtIndex(0));
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(0.5f, frame->GetTime());
  EXPECT_TRUE(frame->GetUseExistingValue());
  EXPECT_EQ(Vector3(1, 2, 3), frame->GetValue().Position());

  ASSERT_EQ(1, loaded->GetTargetCount());
  EXPECT_EQ(nullptr, loaded->GetTargetAtIndex(0).sceneItem_.get()) << "resolved once the scene is loaded";
  SceneSerialiser serialiser;
  serialiser.RegisterLoadedItem(s.item->GetId(), *s.item);
  TargetSerialiser(*loaded, 0, "Transform").DoTask(serialiser);
  EXPECT_EQ(s.item.get(), loaded->GetTargetAtIndex(0).sceneItem_.get());
  EXPECT_EQ(s.transform, loaded->GetTargetAtIndex(0).sceneItemProperty_);
}

TEST(AnimationTest, RecordWithAnUnknownFrameTypeIsRefused) {
  Scene s;
  IODevice device;
  device.Open(IODevice::WriteOnly);
  {
    Archive out(device);
    s.animation->Serialize(out);
    out.WriteInt32(0);
  }
  // The frame count, then a frame of type BOOL, after the settings.
  const int framesAt = device.Size() - 12;
  device.Open(IODevice::ReadWrite);
  device.Seek(framesAt);
  const int32_t frame[] = {1, AbstractProperty::BOOL, 0, 0, 0, 0};
  device.Write(reinterpret_cast<const char*>(frame), sizeof frame);
  device.Open(IODevice::ReadOnly);
  RCPtr<Animation> loaded(new Animation(FactoryOf<Animation>()));
  Archive in(device);
  int32_t type = 0;
  std::string clsid;
  in.ReadInt32(type);
  in.ReadString(clsid);
  EXPECT_THROW(loaded->Serialize(in), Exception);
}

}  // namespace
