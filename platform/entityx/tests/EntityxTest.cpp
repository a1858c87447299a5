#include <entityx/entityx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using entityx::Entity;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct Position {
  explicit Position(int v = 0) : value(v) {}
  ~Position() { Log().push_back("~Position " + std::to_string(value)); }
  int value;
};
struct Velocity {
  int value = 0;
};

struct Watcher : entityx::Receiver<Watcher> {
  void receive(const entityx::ComponentAddedEvent<Position>& e) {
    Log().push_back("added " + std::to_string(e.component.get() ? e.component.get()->value : -1));
  }
  void receive(const entityx::ComponentRemovedEvent<Position>& e) {
    // Still there while the removal is announced.
    Log().push_back("removed " + std::to_string(e.component.get() ? e.component.get()->value : -1));
  }
};

class EntityxTest : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }
  entityx::EventManager events;
  entityx::EntityManager entities{events};
};

TEST_F(EntityxTest, IterationFollowsIndexAndReusesTheLowestFreeIndex) {
  std::vector<Entity> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(entities.create());
    made.back().assign<Position>(i);
  }
  made[1].destroy();
  made[2].destroy();
  EXPECT_FALSE(made[1].valid());
  Entity reused = entities.create();
  EXPECT_EQ(reused.id().index, made[1].id().index);
  EXPECT_NE(reused.id().version, made[1].id().version);
  reused.assign<Position>(9);

  std::vector<int> order;
  for (Entity e : entities.entities_with_components<Position>()) order.push_back(e.component<Position>()->value);
  EXPECT_EQ(order, (std::vector<int>{0, 9, 3}));
  EXPECT_EQ(entities.size(), 3u);
}

TEST_F(EntityxTest, AssignTwiceKeepsTheFirstComponentAtAFixedAddress) {
  Entity e = entities.create();
  Position* first = e.assign<Position>(1).get();
  for (int i = 0; i < 50; ++i) entities.create().assign<Position>(100 + i);
  Position* second = e.assign<Position>(2).get();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->value, 1);
  EXPECT_EQ(e.component<Position>().get(), first);
}

TEST_F(EntityxTest, RemovalIsAnnouncedBeforeTheComponentIsDestroyed) {
  Watcher watcher;
  events.subscribe<entityx::ComponentAddedEvent<Position>>(watcher);
  events.subscribe<entityx::ComponentRemovedEvent<Position>>(watcher);
  Entity a = entities.create();
  a.assign<Position>(5);
  a.assign<Velocity>();
  a.remove<Position>();
  EXPECT_FALSE(a.has_component<Position>());
  EXPECT_TRUE(a.has_component<Velocity>());
  a.remove<Position>();  // nothing left to remove
  EXPECT_EQ(Log(), (std::vector<std::string>{"added 5", "removed 5", "~Position 5"}));

  Log().clear();
  a.assign<Position>(6);
  a.destroy();
  EXPECT_EQ(Log(), (std::vector<std::string>{"added 6", "removed 6", "~Position 6"}));
  EXPECT_FALSE(a.component<Velocity>().valid());
}

TEST_F(EntityxTest, DroppingEmptyPoolsKeepsEveryComponentStillHeld) {
  Entity a = entities.create();
  Entity b = entities.create();
  a.assign<Position>(1);
  b.assign<Velocity>();
  b.remove<Velocity>();
  entities.drop_empty_pools();
  EXPECT_EQ(a.component<Position>()->value, 1);
  EXPECT_FALSE(b.has_component<Velocity>());
  EXPECT_TRUE(b.assign<Velocity>().valid());  // a dropped pool is made again on demand
}

TEST_F(EntityxTest, ADestroyedReceiverHearsNothingMore) {
  {
    Watcher watcher;
    events.subscribe<entityx::ComponentAddedEvent<Position>>(watcher);
  }
  entities.create().assign<Position>(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{}));
}

TEST_F(EntityxTest, HandlesOfAnotherEntityOrAGoneEntityAreInvalid) {
  Entity e = entities.create();
  auto handle = e.assign<Position>(3);
  Entity other = entities.create();
  EXPECT_FALSE(other.component<Position>().valid());
  e.destroy();
  EXPECT_FALSE(handle.valid());
  EXPECT_EQ(handle.get(), nullptr);
  Entity none;
  EXPECT_FALSE(none.valid());
  EXPECT_FALSE(none.assign<Position>(1).valid());
}

struct Recorder : entityx::System<Recorder> {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  ~Recorder() override { Log().push_back("~" + name); }
  void update(entityx::EntityManager&, entityx::EventManager&, entityx::TimeDelta t) override {
    Log().push_back(name + " " + std::to_string(static_cast<int>(t)));
  }
  std::string name;
};
struct Other : Recorder {
  using Recorder::Recorder;
};

TEST_F(EntityxTest, SystemsUpdateInAddOrderAndAreDestroyedLastFirst) {
  entityx::SystemManager systems(entities, events);
  systems.add<Recorder>("a");
  systems.add<Other>("b");
  EXPECT_EQ(systems.system<Other>()->name, "b");
  systems.update_all(7);
  systems.add<Recorder>("c");  // replaces "a" in its place
  systems.update_all(8);
  systems.reset();
  EXPECT_EQ(Log(), (std::vector<std::string>{"a 7", "b 7", "~a", "c 8", "b 8", "~b", "~c"}));
  EXPECT_EQ(systems.system<Recorder>(), nullptr);
}

}  // namespace
