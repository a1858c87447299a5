// The flat octree keeps its items by address: an entry that it did not insert
// (someone appended it to the public list) or whose item is gone is never
// read, whatever the octree is asked.
#include <morvex/Octree.h>
#include <morvex/OctreeSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace morvex;

SceneItem* MakeGroup() { return SDK::GetInstance().GetFactoryManager().ItemWithType(SceneItemType::Group)->Create(); }

TEST(Octree, NeverReadsAnEntryItDidNotInsert) {
  std::unique_ptr<SceneItem> held(MakeGroup());
  Octree octree(Vector3(0.0f), 2.0f, 3);
  octree.InsertObject(*held);
  // A freed item and a pointer to nothing, as a list filled from outside may hold.
  SceneItem* freed = MakeGroup();
  delete freed;
  octree.objects_.push_back(freed);
  octree.objects_.push_back(reinterpret_cast<SceneItem*>(static_cast<uintptr_t>(0x10)));

  EXPECT_TRUE(octree.Contains(*held));
  octree.ObjectMoved(*held);
  EXPECT_EQ(octree.InsertObject(*held), &octree);
  octree.FindAndRemoveObject(*held, false);
  EXPECT_FALSE(octree.Contains(*held));
  EXPECT_EQ(octree.objects_.size(), 2u) << "the foreign entries stay, unread";
  EXPECT_FLOAT_EQ(octree.GetRadius(), 2.0f * std::sqrt(3.0f));
}

TEST(OctreeSceneItem, ForgetsAnItemAboutToBeDestroyed) {
  SceneItemFactory<OctreeSceneItem> factory(SceneItemType::Octree, "{octree}", "Octree", "Test", 1);
  OctreeSceneItem item(factory);
  std::unique_ptr<SceneItem> a(MakeGroup()), b(MakeGroup());
  item.InsertObject(*a);
  item.InsertObject(*a);
  item.InsertObject(*b);
  EXPECT_EQ(item.GetOctree().objects_.size(), 2u) << "an item is filed once";
  item.OnSceneItemAboutToBeDestroyed(*a);
  EXPECT_FALSE(item.GetOctree().Contains(*a));
  EXPECT_TRUE(item.GetOctree().Contains(*b));
}

}  // namespace
