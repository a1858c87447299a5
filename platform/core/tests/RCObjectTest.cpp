#include <morvex/RCObject.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using morvex::RCObject;
using morvex::RCPtr;

// Records its destruction so tests can see exactly when a release destroys.
class Counted : public RCObject {
 public:
  explicit Counted(std::vector<const Counted*>* log = nullptr) : log_(log) {}
  Counted(const Counted& other) : RCObject(other), log_(other.log_) {}
  Counted& operator=(const Counted& other) {
    RCObject::operator=(other);
    return *this;
  }
  ~Counted() override {
    if (log_) log_->push_back(this);
  }
  RCPtr<Counted> child;

 private:
  std::vector<const Counted*>* log_;
};

TEST(RCObject, StartsAtZeroAndCountsReferences) {
  std::vector<const Counted*> destroyed;
  auto* object = new Counted(&destroyed);
  EXPECT_EQ(0, object->ReferenceCount());
  object->AddRef();
  object->AddRef();
  EXPECT_EQ(2, object->ReferenceCount());
  object->Release();
  EXPECT_EQ(1, object->ReferenceCount());
  EXPECT_TRUE(destroyed.empty());
  object->Release();
  ASSERT_EQ(1u, destroyed.size());
  EXPECT_EQ(object, destroyed[0]);
}

TEST(RCObject, ReleaseWithoutKeeperDestroys) {
  // A creator that never took a reference and releases once destroys the object.
  std::vector<const Counted*> destroyed;
  auto* object = new Counted(&destroyed);
  object->Release();
  EXPECT_EQ(1u, destroyed.size());
}

TEST(RCObject, BaseIgnoresDestroyWhenReleased) {
  std::vector<const Counted*> destroyed;
  auto* object = new Counted(&destroyed);
  object->SetDestroyWhenReleased(false);
  EXPECT_TRUE(object->GetDestroyWhenReleased());
  object->AddRef();
  object->Release();
  EXPECT_EQ(1u, destroyed.size());
}

TEST(RCObject, CopiesDoNotShareTheCount) {
  Counted original;
  original.AddRef();
  original.AddRef();
  Counted copy(original);
  EXPECT_EQ(0, copy.ReferenceCount());
  copy.AddRef();
  copy = original;
  EXPECT_EQ(1, copy.ReferenceCount());
  EXPECT_EQ(2, original.ReferenceCount());
}

TEST(RCPtr, HoldsOneReferenceForItsLifetime) {
  std::vector<const Counted*> destroyed;
  auto* object = new Counted(&destroyed);
  {
    RCPtr<Counted> first(object);
    EXPECT_EQ(1, object->ReferenceCount());
    RCPtr<Counted> second(first);
    EXPECT_EQ(2, object->ReferenceCount());
    second = first;  // same object: no change
    EXPECT_EQ(2, object->ReferenceCount());
    EXPECT_TRUE(static_cast<bool>(second));
    EXPECT_EQ(object, second.get());
    EXPECT_EQ(object, &*second);
  }
  EXPECT_EQ(1u, destroyed.size());
}

TEST(RCPtr, ResettingToNullReleases) {
  std::vector<const Counted*> destroyed;
  RCPtr<Counted> ptr(new Counted(&destroyed));
  ptr = nullptr;
  EXPECT_FALSE(static_cast<bool>(ptr));
  EXPECT_EQ(1u, destroyed.size());
  RCPtr<Counted> empty;
  EXPECT_EQ(nullptr, empty.get());
}

TEST(RCPtr, AssigningAnObjectKeptOnlyByTheOldOneKeepsIt) {
  // The old object holds the last reference to the new one: releasing the
  // old one first would destroy the object being assigned.
  std::vector<const Counted*> destroyed;
  auto* parent = new Counted(&destroyed);
  auto* child = new Counted(&destroyed);
  parent->child = child;
  RCPtr<Counted> ptr(parent);
  ptr = child;
  ASSERT_EQ(1u, destroyed.size());
  EXPECT_EQ(parent, destroyed[0]);
  EXPECT_EQ(child, ptr.get());
  EXPECT_EQ(1, child->ReferenceCount());
}

}  // namespace

namespace {

std::vector<int> heard;
void Hear(void* context) { heard.push_back(*static_cast<int*>(context)); }
void HearOther(void* context) { heard.push_back(-*static_cast<int*>(context)); }

}  // namespace

TEST(RCObject, WatchersHearTheDestructionOnceAndCopiesStartWithout) {
  heard.clear();
  int one = 1, two = 2, three = 3;
  auto* object = new Counted;
  object->AddWatcher(&Hear, &one);
  object->AddWatcher(&Hear, &two);
  object->AddWatcher(&HearOther, &three);
  object->RemoveWatcher(&Hear, &two);
  object->RemoveWatcher(&Hear, &three);  // not watching with that pair: no change
  object->RemoveWatcher(&Hear, &two);
  auto* copy = new Counted(*object);
  delete copy;
  EXPECT_TRUE(heard.empty()) << "a copy does not take the original's watchers";
  object->Release();
  EXPECT_EQ(heard, (std::vector<int>{1, -3}));
}
