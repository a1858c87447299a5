// Sharing meshes by name: replacement, unnamed entries, references held and released.
#include "CoreTest.h"

#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>

#include <gtest/gtest.h>

#include <string>

using namespace morvex;

namespace {

// A mesh that reports its destruction, so the test sees when the last reference goes.
class WatchedMesh : public Mesh {
 public:
  WatchedMesh(const std::string& name, bool& destroyed) : destroyed_(destroyed) { SetName(name); }
  ~WatchedMesh() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

struct MeshManagerTest : morvex::testing::CoreTest {
  MeshManager& manager = MeshManager::GetInstance();
};

TEST_F(MeshManagerTest, NamedMeshesAreSharedAndReplaced) {
  bool firstGone = false, secondGone = false;
  auto* first = new WatchedMesh("Sphere", firstGone);
  auto* second = new WatchedMesh("Sphere", secondGone);
  manager.Add(first);
  EXPECT_EQ(first, manager.MeshWithName("Sphere"));
  EXPECT_EQ(1, first->ReferenceCount());

  first->AddRef();  // an item still drawing the old mesh
  manager.Add(second);
  EXPECT_EQ(1, manager.Size()) << "a name has one entry";
  EXPECT_EQ(second, manager.MeshWithName("Sphere"));
  EXPECT_FALSE(firstGone) << "the replaced mesh lives on while items hold it";
  first->Release();
  EXPECT_TRUE(firstGone);

  manager.Add(second);
  EXPECT_EQ(1, second->ReferenceCount()) << "adding a registered mesh again changes nothing";

  manager.Remove("Sphere");
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(0, manager.Size());
}

TEST_F(MeshManagerTest, UnnamedMeshesAreSeparateAndNeverFound) {
  bool gone[2] = {false, false};
  auto* a = new WatchedMesh("", gone[0]);
  auto* b = new WatchedMesh("", gone[1]);
  manager.Add(a);
  manager.Add(b);
  manager.Add(nullptr);
  EXPECT_EQ(2, manager.Size());
  EXPECT_EQ(nullptr, manager.MeshWithName(""));
  EXPECT_EQ(a, manager.MeshAtIndex(0));
  EXPECT_EQ(b, manager.MeshAtIndex(1));
  EXPECT_EQ(nullptr, manager.MeshAtIndex(2));
  EXPECT_EQ(nullptr, manager.MeshAtIndex(-1));

  manager.Remove("");
  EXPECT_EQ(2, manager.Size()) << "the empty name removes nothing";
  manager.Remove(*a);
  EXPECT_TRUE(gone[0]);
  EXPECT_EQ(b, manager.MeshAtIndex(0));
  Mesh stranger;
  manager.Remove(stranger);
  EXPECT_EQ(1, manager.Size());
}

TEST_F(MeshManagerTest, LookupIsExactAndResetReleasesAll) {
  bool gone[2] = {false, false};
  manager.Add(new WatchedMesh("Box", gone[0]));
  manager.Add(new WatchedMesh("Box2", gone[1]));
  EXPECT_EQ(nullptr, manager.MeshWithName("box"));
  EXPECT_EQ(nullptr, manager.MeshWithName("Bo"));
  EXPECT_EQ("Box2", manager.MeshWithName("Box2")->GetName());
  manager.ResetForTests();
  EXPECT_TRUE(gone[0]);
  EXPECT_TRUE(gone[1]);
  EXPECT_EQ(0, manager.Size());
}

}  // namespace
