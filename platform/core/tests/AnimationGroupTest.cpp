// Animation playback states, and an animation group forwarding to the child
// animations only, its state taken from the first of them.
#include <morvex/Animation.h>
#include <morvex/AnimationGroup.h>
#include <morvex/Group.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Slot.h>

#include <gtest/gtest.h>

using namespace morvex;

namespace {

template <class T>
AbstractSceneItemFactory& FactoryOf() {
  static SceneItemFactory<T> factory(SceneItemType::Extension, "{7C41D2E8-3B5A-4F09-9E6D-1A2B3C4D5E6F}", "Animated",
                                     "Tests", 0);
  return factory;
}

using State = Animation::PlaybackState;

TEST(AnimationTest, PauseAndResumeOnlyFromTheMatchingState) {
  struct Case {
    const char* name;
    void (*setUp)(Animation&);
    void (*action)(Animation&);
    State expected;
  };
  const Case cases[] = {
      {"pause a started one", [](Animation& a) { a.Start(); }, [](Animation& a) { a.Pause(); },
       Animation::PlaybackState_Paused},
      {"pause a stopped one", [](Animation&) {}, [](Animation& a) { a.Pause(); }, Animation::PlaybackState_Stopped},
      {"resume a paused one",
       [](Animation& a) {
         a.Start();
         a.Pause();
       },
       [](Animation& a) { a.Resume(); }, Animation::PlaybackState_Started},
      {"resume a stopped one", [](Animation&) {}, [](Animation& a) { a.Resume(); }, Animation::PlaybackState_Stopped},
      {"toggle a paused one",
       [](Animation& a) {
         a.Start();
         a.Pause();
       },
       [](Animation& a) { a.ToggleStartStop(); }, Animation::PlaybackState_Started},
      {"toggle a started one", [](Animation& a) { a.Start(); }, [](Animation& a) { a.ToggleStartStop(); },
       Animation::PlaybackState_Stopped},
  };
  for (const Case& c : cases) {
    RCPtr<Animation> animation(new Animation(FactoryOf<Animation>()));
    c.setUp(*animation);
    c.action(*animation);
    EXPECT_EQ(c.expected, animation->GetState()) << c.name;
  }
}

TEST(AnimationGroupTest, ForwardsToChildAnimationsOnly) {
  RCPtr<AnimationGroup> group(new AnimationGroup(FactoryOf<AnimationGroup>()));
  EXPECT_EQ(Animation::PlaybackState_Stopped, group->GetState()) << "no child animation";
  group->Start();

  auto* first = new Animation(FactoryOf<Animation>());
  auto* other = new Group(FactoryOf<Group>());
  auto* second = new Animation(FactoryOf<Animation>());
  group->InsertChildAtIndex(*other, -1);
  group->InsertChildAtIndex(*first, -1);
  group->InsertChildAtIndex(*second, -1);

  group->SetDuration(2.5f);
  EXPECT_EQ(2.5f, first->GetDuration());
  EXPECT_EQ(2.5f, second->GetDuration());

  group->Start();
  EXPECT_EQ(Animation::PlaybackState_Started, first->GetState());
  EXPECT_EQ(Animation::PlaybackState_Started, second->GetState());
  group->Pause();
  EXPECT_EQ(Animation::PlaybackState_Paused, group->GetState());
  EXPECT_EQ(Animation::PlaybackState_Paused, second->GetState());
  group->Resume();
  EXPECT_EQ(Animation::PlaybackState_Started, second->GetState());

  // Children that disagree: the group follows its first animation, and a
  // toggle leaves them all alike.
  first->Stop();
  EXPECT_EQ(Animation::PlaybackState_Stopped, group->GetState());
  group->ToggleStartStop();
  EXPECT_EQ(Animation::PlaybackState_Started, first->GetState());
  EXPECT_EQ(Animation::PlaybackState_Started, second->GetState());
  group->Stop();
  EXPECT_EQ(Animation::PlaybackState_Stopped, second->GetState());
}

class Calls {
 public:
  void Started(double) { ++starts; }
  void Stopped() { ++stops; }
  int starts = 0, stops = 0;
};

TEST(AnimationGroupTest, SettingsReachTheChildrenAndTheGroupSignals) {
  RCPtr<AnimationGroup> group(new AnimationGroup(FactoryOf<AnimationGroup>()));
  auto* child = new Animation(FactoryOf<Animation>());
  group->InsertChildAtIndex(*child, -1);
  group->SetInterpolationMethod(Animation::InterpolationMethod_Spherical);
  group->UseShortestPath(true);
  EXPECT_EQ(Animation::InterpolationMethod_Spherical, group->GetInterpolationMethod());
  EXPECT_EQ(Animation::InterpolationMethod_Spherical, child->GetInterpolationMethod());
  EXPECT_TRUE(group->UseShortestPath());
  EXPECT_TRUE(child->UseShortestPath());

  Calls calls;
  TypedSceneItemSlot<double> onStart(nullptr, "Started", Delegate1<double, void>(&calls, &Calls::Started), false);
  VoidSlotForSceneItem onStop(nullptr, "Stopped", Delegate0<void>(&calls, &Calls::Stopped));
  group->animationStarted_.Connect(&onStart);
  group->animationStopped_.Connect(&onStop);
  group->Start();
  group->Stop();
  EXPECT_EQ(1, calls.starts);
  EXPECT_EQ(1, calls.stops);
  ASSERT_EQ(5, group->GetSignalCount()) << "the item's three, then the group's two";
  EXPECT_EQ(&group->animationStarted_, group->GetSignalAtIndex(3));
  EXPECT_EQ(&group->animationStopped_, group->GetSignalAtIndex(4));
}

}  // namespace
