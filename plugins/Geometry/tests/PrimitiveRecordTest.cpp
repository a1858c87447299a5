// Saved records of the primitives: the parameter bytes after the base's
// record, a scene saved and loaded whole, and loading into an item that was
// already built.
#include "CoreTest.h"
#include "support/GeometryTestKit.h"

#include <Geometry/Cylinder.h>
#include <Geometry/Disk.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace geometrytest;
using morvex::Mesh;
using morvex::MeshManager;
using morvex::SceneItem;
using Bytes = std::vector<unsigned char>;

namespace {

class PrimitiveRecordTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    morvex::SDK& sdk = morvex::SDK::GetInstance();
    for (const char* clsid : {kSphereId, kCylinderId, kTorusId, kDiskId}) sdk.RegisterFactory(FactoryOf(clsid));
  }
};

Bytes Tail(const Bytes& record, size_t count) {
  return record.size() < count ? Bytes() : Bytes(record.end() - static_cast<long>(count), record.end());
}

Bytes Le(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(w >> (8 * i)));
  }
  return out;
}

constexpr uint32_t F1 = 0x3F800000, F2 = 0x40000000, F5 = 0x40A00000, Ten = 10;

TEST_F(PrimitiveRecordTest, DefaultsFollowTheBaseRecordInPropertyOrder) {
  morvex::PrefabricatedMesh plain(FactoryOf(kSphereId));
  const size_t baseSize = SaveRecord(plain).size();
  struct Row {
    const char* clsid;
    Bytes fields;
  };
  const std::vector<Row> rows = {
      {kSphereId, {0x00, 0x00, 0x80, 0x3F, 0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00}},
      {kCylinderId, Le({F1, F1, F5, Ten, Ten})},
      {kTorusId, Le({F2, F1, Ten, Ten})},
      {kDiskId, Le({F2, F1, Ten, Ten})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clsid);
    auto item = MakeItem(row.clsid);
    const Bytes record = SaveRecord(*item);
    // The base record differs only by the CLSID text in its header.
    const size_t clsidGrowth = std::string(row.clsid).size() - std::string(kSphereId).size();
    EXPECT_EQ(record.size(), baseSize + clsidGrowth + row.fields.size());
    EXPECT_EQ(Tail(record, row.fields.size()), row.fields);
  }
}

TEST_F(PrimitiveRecordTest, EachParameterLandsInItsOwnField) {
  auto sphere = MakeItem(kSphereId);
  sphere->SetPropertyValueByName("Slices", 24);
  EXPECT_EQ(Tail(SaveRecord(*sphere), 12), Le({F1, 24, Ten}));

  auto cylinder = MakeItem(kCylinderId);
  Geometry::CastSceneItemToCylinder(cylinder.get())->SetStacks(-3);
  Geometry::CastSceneItemToCylinder(cylinder.get())->SetTopRadius(2.0f);
  EXPECT_EQ(Tail(SaveRecord(*cylinder), 20), Le({F1, F2, F5, Ten, static_cast<uint32_t>(-3)}));

  auto disk = MakeItem(kDiskId);
  Geometry::CastSceneItemToDisk(disk.get())->SetSlices(5);
  EXPECT_EQ(Tail(SaveRecord(*disk), 16), Le({F2, F1, Ten, 5}));

  auto torus = MakeItem(kTorusId);
  Geometry::CastSceneItemToTorus(torus.get())->SetNumMinor(7);
  EXPECT_EQ(Tail(SaveRecord(*torus), 16), Le({F2, F1, Ten, 7}));
}

// Sets every parameter of the item to a value unlike the default.
const std::vector<std::pair<const char*, std::function<void(SceneItem&)>>>& Edits() {
  static const std::vector<std::pair<const char*, std::function<void(SceneItem&)>>> edits = {
      {kSphereId,
       [](SceneItem& i) {
         i.SetPropertyValueByName("Radius", 0.75f);
         i.SetPropertyValueByName("Slices", 9);
         i.SetPropertyValueByName("Stacks", 6);
       }},
      {kCylinderId,
       [](SceneItem& i) {
         i.SetPropertyValueByName("BaseRadius", 1.5f);
         i.SetPropertyValueByName("TopRadius", 0.0f);
         i.SetPropertyValueByName("Length", 2.0f);
         i.SetPropertyValueByName("Slices", 11);
         i.SetPropertyValueByName("Stacks", 2);
       }},
      {kTorusId,
       [](SceneItem& i) {
         i.SetPropertyValueByName("MajorRadius", 4.0f);
         i.SetPropertyValueByName("MinorRadius", 0.5f);
         i.SetPropertyValueByName("NumMajor", 20);
         i.SetPropertyValueByName("NumMinor", 5);
       }},
      {kDiskId,
       [](SceneItem& i) {
         i.SetPropertyValueByName("InnerRadius", 0.25f);
         i.SetPropertyValueByName("OuterRadius", 3.0f);
         i.SetPropertyValueByName("Stacks", 4);
         i.SetPropertyValueByName("Slices", 13);
       }},
  };
  return edits;
}

TEST_F(PrimitiveRecordTest, ASavedSceneLoadsWithTheSameParametersAndMeshes) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::RCPtr<SceneItem> root(sdk.CreateSceneItem(morvex::SceneItemType::Group));
  std::vector<std::string> meshNames;
  std::vector<Mesh*> meshes;
  for (const auto& edit : Edits()) {
    SceneItem* item = sdk.CreateSceneItem(edit.first);
    edit.second(*item);
    root->InsertChildAtIndex(*item, -1);
    Mesh* mesh = dynamic_cast<morvex::PrefabricatedMesh*>(item)->GetMesh();
    meshes.push_back(mesh);
    meshNames.push_back(mesh->GetName());
  }
  char path[] = "/tmp/geometry-sceneXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(sdk.Save(*root, path));
  morvex::Buffer saved;
  {
    morvex::File file(path);
    ASSERT_TRUE(file.Open(morvex::IODevice::ReadOnly));
    saved.SetData(file.GetData(), file.Size());
  }

  morvex::RCPtr<SceneItem> loaded(sdk.Load(path));
  ASSERT_EQ(loaded->GetChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(meshNames[i]);
    auto* item = dynamic_cast<morvex::PrefabricatedMesh*>(loaded->GetChildAtIndex(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCLSID(), Edits()[i].first);
    EXPECT_EQ(item->GetMesh(), meshes[i]) << "the loaded item did not find its shared mesh";
  }
  // Dropping the registry forces the loaded items to build their meshes
  // again from what they read.
  MeshManager::GetInstance().ResetForTests();
  morvex::RCPtr<SceneItem> rebuilt(sdk.Load(path));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(meshNames[i]);
    Mesh* mesh = dynamic_cast<morvex::PrefabricatedMesh*>(rebuilt->GetChildAtIndex(i))->GetMesh();
    ASSERT_NE(mesh, meshes[i]);
    EXPECT_EQ(mesh->GetName(), meshNames[i]);
    EXPECT_EQ(mesh->GetVertices(), meshes[i]->GetVertices());
    EXPECT_EQ(mesh->GetFaces(), meshes[i]->GetFaces());
  }

  ASSERT_TRUE(sdk.Save(*rebuilt, path));
  {
    morvex::File file(path);
    ASSERT_TRUE(file.Open(morvex::IODevice::ReadOnly));
    EXPECT_EQ(Bytes(file.GetData(), file.GetData() + file.Size()),
              Bytes(saved.GetData(), saved.GetData() + saved.Size()))
        << "saving the loaded scene again changed its bytes";
  }
  std::remove(path);
}

TEST_F(PrimitiveRecordTest, LoadingIntoABuiltItemRebuildsItsMesh) {
  for (const auto& edit : Edits()) {
    SCOPED_TRACE(edit.first);
    auto source = MakeItem(edit.first);
    edit.second(*source);
    const std::string expected = source->GetMesh()->GetName();

    auto target = MakeItem(edit.first);
    Mesh* old = target->GetMesh();
    LoadRecordInto(*target, SaveRecord(*source));
    ASSERT_NE(target->GetMesh(), nullptr);
    EXPECT_NE(target->GetMesh(), old);
    EXPECT_EQ(target->GetMesh()->GetName(), expected);
  }
}

TEST_F(PrimitiveRecordTest, ATruncatedRecordIsAnErrorNotAHalfReadItem) {
  for (const char* clsid : {kSphereId, kCylinderId, kTorusId, kDiskId}) {
    SCOPED_TRACE(clsid);
    auto item = MakeItem(clsid);
    Bytes record = SaveRecord(*item);
    record.resize(record.size() - 2);
    morvex::Buffer in(record.data(), static_cast<int>(record.size()));
    in.Open(morvex::IODevice::ReadOnly);
    morvex::Archive archive(in);
    EXPECT_THROW(SceneItem::Unserialize(archive), morvex::Exception);
  }
}

}  // namespace
