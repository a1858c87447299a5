// The rebuild mark of prefabricated meshes: setters only mark, and every path
// that uses or draws the mesh rebuilds it first, exactly once.
#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/NullRenderer.h>
#include <morvex/PrefabricatedMesh.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneSerialiser.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ItemRecords.h"

using namespace morvex;

namespace {

using morvex::testing::LoadRecordInto;
using morvex::testing::SaveRecord;

// Builds a single triangle as wide as its size and counts the builds.
class CountingMesh : public PrefabricatedMesh {
 public:
  using PrefabricatedMesh::PrefabricatedMesh;
  void SetSize(float size) {
    size_ = size;
    SetMeshNeedsRebuilding();
  }
  void BuildMesh() override {
    ++builds;
    builtSize = size_;
    if (markAgainWhileBuilding) SetMeshNeedsRebuilding();
    Mesh& mesh = ResetOwnMesh();
    mesh.Attach(Vertex(VTX_XYZ, Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
    mesh.Attach(Vertex(VTX_XYZ, Vector3(size_, 0.0f, 0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
    mesh.Attach(Vertex(VTX_XYZ, Vector3(0.0f, size_, 0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
    mesh.Attach(Face(0, 1, 2));
    CompileOwnMesh();
  }
  int builds = 0;
  float builtSize = 0.0f;
  bool markAgainWhileBuilding = false;

 private:
  float size_ = 1.0f;
};

// Notes which size the item had been built with when the traversal handed it over.
class AttachRecorder : public NullRenderer {
 public:
  void AttachToRenderStream(PickableSceneItem& item) override {
    attachedBuiltSize.push_back(static_cast<CountingMesh&>(item).builtSize);
  }
  std::vector<float> attachedBuiltSize;
};

SceneItemFactory<CountingMesh>& Factory() {
  static SceneItemFactory<CountingMesh> factory(SceneItemType::Extension, "{6B0E3F43-1C7A-4F55-9D0B-2E4C1A7F9D10}",
                                                "CountingMesh", "Tests", AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

struct EntryPath {
  const char* name;
  std::function<void(CountingMesh&, AttachRecorder&)> use;
};

const std::vector<EntryPath>& EntryPaths() {
  static const std::vector<EntryPath> paths = {
      {"GetMesh", [](CountingMesh& m, AttachRecorder&) { m.GetMesh(); }},
      {"GetMesh through the mesh interface",
       [](CountingMesh& m, AttachRecorder&) { static_cast<const AbstractMeshSceneItem&>(m).GetMesh(); }},
      {"GetBoundedObject", [](CountingMesh& m, AttachRecorder&) { m.GetBoundedObject(); }},
      {"GetBoundedObjectInWorld", [](CountingMesh& m, AttachRecorder&) { m.GetBoundedObjectInWorld(); }},
      {"RenderEnqueue", [](CountingMesh& m, AttachRecorder& r) { m.RenderEnqueue(0.0, r); }},
      {"RenderPickable", [](CountingMesh& m, AttachRecorder& r) { m.RenderPickable(0.0, r, false); }},
      {"Render", [](CountingMesh& m, AttachRecorder& r) { m.Render(0.0, r); }},
      {"RenderPickPass", [](CountingMesh& m, AttachRecorder& r) { m.RenderPickPass(0.0, r); }},
  };
  return paths;
}

}  // namespace

TEST(PrefabricatedMesh, SeveralSettersRebuildOnceBeforeTheNextUseWhateverThePath) {
  for (const EntryPath& path : EntryPaths()) {
    SCOPED_TRACE(path.name);
    CountingMesh item(Factory());
    AttachRecorder renderer;
    EXPECT_EQ(item.builds, 0) << "construction must not build";

    path.use(item, renderer);
    EXPECT_EQ(item.builds, 1) << "a new item is built before its first use";

    item.SetSize(2.0f);
    item.SetSize(3.0f);
    item.SetSize(4.0f);
    EXPECT_EQ(item.builds, 1) << "setters only mark";

    path.use(item, renderer);
    path.use(item, renderer);
    EXPECT_EQ(item.builds, 2) << "one rebuild for the three setter calls";
    EXPECT_EQ(item.builtSize, 4.0f);
    EXPECT_EQ(item.GetBoundedObject()->GetBoundingBox().GetMax().x, 4.0f);
    for (float seen : renderer.attachedBuiltSize) EXPECT_NE(seen, 0.0f) << "attached before it was built";
  }
}

TEST(PrefabricatedMesh, TheTraversalHandsOverTheRebuiltMesh) {
  CountingMesh item(Factory());
  AttachRecorder renderer;
  item.RenderEnqueue(0.0, renderer);
  item.SetSize(5.0f);
  item.RenderEnqueue(0.0, renderer);
  EXPECT_EQ(renderer.attachedBuiltSize, (std::vector<float>{1.0f, 5.0f}));
}

TEST(PrefabricatedMesh, LoadingAndAssignmentMarkTheMesh) {
  struct Case {
    const char* name;
    std::function<void(CountingMesh&)> act;
  };
  const std::vector<Case> cases = {
      {"record loaded",
       [](CountingMesh& m) {
         CountingMesh source(Factory());
         LoadRecordInto(m, SaveRecord(source));
       }},
      {"scene items loaded",
       [](CountingMesh& m) {
         SceneSerialiser serialiser;
         m.OnSceneItemsLoaded(serialiser);
       }},
      {"typed assignment",
       [](CountingMesh& m) {
         CountingMesh source(Factory());
         static_cast<PrefabricatedMesh&>(m) = source;
       }},
      {"assignment through the item base",
       [](CountingMesh& m) {
         CountingMesh source(Factory());
         static_cast<SceneItem&>(m) = static_cast<const SceneItem&>(source);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingMesh item(Factory());
    item.GetMesh();
    EXPECT_EQ(item.builds, 1);
    c.act(item);
    item.GetMesh();
    item.GetMesh();
    EXPECT_EQ(item.builds, 2);
  }
}

TEST(PrefabricatedMesh, ABuildThatMarksAgainDoesNotLoop) {
  CountingMesh item(Factory());
  item.markAgainWhileBuilding = true;
  item.GetMesh();
  EXPECT_EQ(item.builds, 1);
  item.GetMesh();
  EXPECT_EQ(item.builds, 2) << "the mark set during the build waits for the next use";
}

TEST(PrefabricatedMesh, TheRebuildSlotMarksTheMesh) {
  CountingMesh item(Factory());
  item.GetMesh();
  item.InvokeVoidSlot("Rebuild");
  EXPECT_EQ(item.builds, 1);
  item.GetMesh();
  EXPECT_EQ(item.builds, 2);
}

TEST(PrefabricatedMesh, TheMeshIsReleasedWithTheItem) {
  Mesh* mesh = nullptr;
  {
    CountingMesh item(Factory());
    mesh = item.GetMesh();
    mesh->AddRef();
    EXPECT_EQ(mesh->ReferenceCount(), 2);
  }
  EXPECT_EQ(mesh->ReferenceCount(), 1);
  mesh->Release();
}
