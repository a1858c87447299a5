// The factory list: lookups by index, type and exact CLSID, duplicates
// ignored, and ownership deciding who deletes the factories.
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

#include <gtest/gtest.h>

#include <string>

using namespace morvex;

namespace {

class Plain : public SceneItem {
 public:
  using SceneItem::SceneItem;
};

// Counts its own destructions so a test can see who deleted it.
class CountedFactory : public SceneItemFactory<Plain> {
 public:
  CountedFactory(SceneItemType type, const std::string& clsid, int& deletions)
      : SceneItemFactory<Plain>(type, clsid, "Plain", "Tests", 0), deletions_(deletions) {}
  ~CountedFactory() override { ++deletions_; }

 private:
  int& deletions_;
};

TEST(SceneItemFactoryManagerTest, LooksUpByIndexTypeAndExactClsid) {
  int deletions = 0;
  CountedFactory light(SceneItemType::Light, "{AB-cd}", deletions);
  CountedFactory firstExtension(SceneItemType::Extension, "{EXT-1}", deletions);
  CountedFactory secondExtension(SceneItemType::Extension, "EXT-2", deletions);
  SceneItemFactoryManager manager(SceneItemFactoryManager::Borrowing);
  manager.Add(light);
  manager.Add(firstExtension);
  manager.Add(secondExtension);
  manager.Add(light);
  ASSERT_EQ(manager.Count(), 3);

  EXPECT_EQ(manager.ItemAtIndex(0), &light);
  EXPECT_EQ(manager[2], &secondExtension);
  EXPECT_EQ(manager.ItemAtIndex(3), nullptr);
  EXPECT_EQ(manager.ItemAtIndex(-1), nullptr);
  EXPECT_EQ(manager.ItemWithType(SceneItemType::Extension), &firstExtension);
  EXPECT_EQ(manager.ItemWithType(SceneItemType::Camera), nullptr);

  const std::pair<std::string, AbstractSceneItemFactory*> byClsid[] = {
      {"{AB-cd}", &light},         {"{AB-CD}", nullptr}, {"AB-cd", nullptr},
      {"EXT-2", &secondExtension}, {"{EXT-2}", nullptr}, {"", nullptr}};
  for (const auto& c : byClsid) {
    EXPECT_EQ(manager.ItemWithCLSID(c.first), c.second) << c.first;
    EXPECT_EQ(manager[c.first], c.second) << c.first;
  }

  EXPECT_TRUE(manager.Remove(firstExtension));
  EXPECT_FALSE(manager.Remove(firstExtension));
  EXPECT_EQ(manager.ItemWithType(SceneItemType::Extension), &secondExtension);
  EXPECT_EQ(deletions, 0);
}

TEST(SceneItemFactoryManagerTest, OnlyAnOwningManagerDeletesItsFactories) {
  int deletions = 0;
  auto* owned = new CountedFactory(SceneItemType::Extension, "{OWNED}", deletions);
  auto* removed = new CountedFactory(SceneItemType::Extension, "{REMOVED}", deletions);
  CountedFactory borrowed(SceneItemType::Extension, "{BORROWED}", deletions);
  {
    SceneItemFactoryManager owner;
    owner.Add(*owned);
    owner.Add(*removed);
    owner.Remove(*removed);
    SceneItemFactoryManager borrower(SceneItemFactoryManager::Borrowing);
    borrower.Add(borrowed);
    borrower.Add(*owned);
  }
  EXPECT_EQ(deletions, 1);  // the owned one, once
  delete removed;
}

TEST(SceneItemFactoryManagerTest, FactoryMakesItemsThatDescribeThemselvesByIt) {
  SceneItemFactory<Plain> factory(SceneItemType::Extension, "{PLAIN}", "Plain", "Tests",
                                  AbstractSceneItemFactory::IsBranch | AbstractSceneItemFactory::IsPickableSceneItem);
  EXPECT_EQ(factory.GetFlags(), 3);
  EXPECT_EQ(factory.GetGroupName(), "Tests");
  SceneItem* first = factory.Create();
  SceneItem* second = factory.Create();
  EXPECT_EQ(first->ReferenceCount(), 0);
  EXPECT_EQ(first->GetType(), SceneItemType::Extension);
  EXPECT_EQ(first->GetCLSID(), "{PLAIN}");
  EXPECT_EQ(first->GetTypeName(), "Plain");
  EXPECT_EQ(&first->GetFactory(), &factory);
  EXPECT_GT(first->GetId(), 0);
  EXPECT_EQ(second->GetId(), first->GetId() + 1);
  EXPECT_EQ(first->GetVersion(), 1);
  EXPECT_EQ(first->GetFrameworkVersion(), 1);
  delete first;
  delete second;
}

}  // namespace
