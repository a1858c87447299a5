// Mesh instances hold and draw a mesh made elsewhere and save it by name.
#include "CoreTest.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/MeshManager.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneSerialiser.h>

#include <RecordingRenderer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemRecords.h"

using namespace morvex;

namespace {

using morvex::testing::LoadRecordInto;
using morvex::testing::SaveRecord;

AbstractSceneItemFactory& InstanceFactory() {
  static SceneItemFactory<MeshInstance> factory(SceneItemType::MeshInstance, "{3C9E7A15-2B4D-4F60-8A1E-6D5C3B2A1F90}",
                                                "MeshInstance", "Core", AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

// A named triangle registered with the MeshManager, which keeps it alive.
Mesh* RegisteredTriangle(const std::string& name, float size) {
  auto* mesh = new Mesh();
  mesh->SetName(name);
  mesh->Attach(Vertex(VTX_XYZ, Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
  mesh->Attach(Vertex(VTX_XYZ, Vector3(size, 0.0f, 0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
  mesh->Attach(Vertex(VTX_XYZ, Vector3(0.0f, size, 0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
  mesh->Attach(Face(0, 1, 2));
  mesh->Compile(true, false);
  MeshManager::GetInstance().Add(mesh);
  return mesh;
}

class MeshInstanceTest : public morvex::testing::CoreTest {};

}  // namespace

TEST_F(MeshInstanceTest, HoldsDrawsAndBoundsItsMesh) {
  Mesh* mesh = RegisteredTriangle("Triangle", 2.0f);
  {
    MeshInstance instance(InstanceFactory());
    EXPECT_EQ(instance.GetBoundedObject(), nullptr);
    instance.SetMesh(mesh);
    EXPECT_EQ(mesh->ReferenceCount(), 2);
    EXPECT_EQ(static_cast<const AbstractMeshSceneItem&>(instance).GetMesh(), mesh);
    EXPECT_EQ(instance.GetBoundedObject()->GetBoundingBox().GetMax(), Vector3(2.0f, 2.0f, 0.0f));

    RecordingRenderer renderer;
    instance.Render(0.0, renderer);
    EXPECT_EQ(renderer.Count("VertexBuffer.Render(indices)"), 1);
    EXPECT_EQ(renderer.MatrixDepth(), 0);

    ASSERT_NE(instance.GetPropertyByName("Mesh", AbstractProperty::MESH), nullptr);
    ASSERT_TRUE(instance.SetPropertyValueByName("Mesh", static_cast<Mesh*>(nullptr)));
    EXPECT_EQ(instance.GetMesh(), nullptr);
    EXPECT_EQ(mesh->ReferenceCount(), 1);
    instance.SetMesh(mesh);
  }
  EXPECT_EQ(mesh->ReferenceCount(), 1) << "the instance's reference goes with it";
}

TEST_F(MeshInstanceTest, TheRecordNamesTheMeshAndLoadingFindsIt) {
  Mesh* mesh = RegisteredTriangle("Shared", 1.0f);
  MeshInstance original(InstanceFactory());
  original.SetMesh(mesh);
  const std::vector<unsigned char> saved = SaveRecord(original);

  MeshInstance loadedEarly(InstanceFactory());
  LoadRecordInto(loadedEarly, saved);
  EXPECT_EQ(loadedEarly.GetMesh(), mesh) << "a mesh registered before the load";
  EXPECT_EQ(SaveRecord(loadedEarly), saved);

  MeshManager::GetInstance().ResetForTests();
  MeshInstance loadedLate(InstanceFactory());
  LoadRecordInto(loadedLate, saved);
  EXPECT_EQ(loadedLate.GetMesh(), nullptr);
  Mesh* registeredWhileLoading = RegisteredTriangle("Shared", 1.0f);
  SceneSerialiser serialiser;
  loadedLate.OnSceneItemsLoaded(serialiser);
  EXPECT_EQ(loadedLate.GetMesh(), registeredWhileLoading) << "found once the whole scene is loaded";

  MeshInstance empty(InstanceFactory());
  MeshInstance loadedEmpty(InstanceFactory());
  LoadRecordInto(loadedEmpty, SaveRecord(empty));
  EXPECT_EQ(loadedEmpty.GetMesh(), nullptr);
}
