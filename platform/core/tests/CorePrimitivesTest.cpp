// The core's primitive items: the meshes they build (extent, winding), the
// settings that survive a rebuild, bad input, and their saved records.
#include <morvex/Archive.h>
#include <morvex/Billboard.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Circle.h>
#include <morvex/Cone.h>
#include <morvex/Cylinder.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/MeshBudget.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SphereSceneItem.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ItemRecords.h"

using namespace morvex;

namespace {

using morvex::testing::LoadRecordInto;
using morvex::testing::SaveRecord;

template <class T>
AbstractSceneItemFactory& FactoryOf() {
  static SceneItemFactory<T> factory(SceneItemType::Extension, "{5E2B9C41-7A3D-4F6E-8B1C-0D9A2E4F6B71}", "Primitive",
                                     "Tests", AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

template <class T>
std::unique_ptr<PrefabricatedMesh> Make(std::function<void(T&)> setUp = nullptr) {
  auto item = std::make_unique<T>(FactoryOf<T>());
  if (setUp) setUp(*item);
  return item;
}

struct Shape {
  const char* name;
  std::function<std::unique_ptr<PrefabricatedMesh>()> make;
  Vector3 min, max;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"default box", [] { return Make<BoxSceneItem>(); }, Vector3(-0.5f), Vector3(0.5f)},
      {"box of extents", [] { return Make<BoxSceneItem>([](BoxSceneItem& b) { b.Init(2.0f, 4.0f, 6.0f); }); },
       Vector3(-1, -2, -3), Vector3(1, 2, 3)},
      {"cube around a centre",
       [] { return Make<BoxSceneItem>([](BoxSceneItem& b) { b.Init(Vector3(5, 0, 0), 2.0f); }); }, Vector3(4, -1, -1),
       Vector3(6, 1, 1)},
      {"default sphere", [] { return Make<SphereSceneItem>(); }, Vector3(-1.0f), Vector3(1.0f)},
      {"moved sphere",
       [] {
         return Make<SphereSceneItem>([](SphereSceneItem& s) {
           s.SetCenter(Vector3(1, 2, 3));
           s.SetRadius(2.0f);
         });
       },
       Vector3(-1, 0, 1), Vector3(3, 4, 5)},
      {"circle", [] { return Make<Circle>([](Circle& c) { c.Init(Vector3(0, 1, 0), 2.0f, 32); }); }, Vector3(-2, 1, -2),
       Vector3(2, 1, 2)},
      {"default plane", [] { return Make<PlaneSceneItem>(); }, Vector3(-5, 0, -5), Vector3(5, 0, 5)},
      {"plane facing +Z",
       [] {
         return Make<PlaneSceneItem>([](PlaneSceneItem& p) {
           p.SetNormal(Vector3(0, 0, 2));
           p.SetDistance(3.0f);
           p.SetWidth(4.0f);
           p.SetPlaneDepth(2.0f);
           p.SetWidthSegments(4);
           p.SetDepthSegments(3);
         });
       },
       Vector3(-2, -1, 3), Vector3(2, 1, 3)},
      {"cylinder",
       [] {
         return Make<Cylinder>([](Cylinder& c) {
           c.SetHeight(2.0f);
           c.SetA(1.0f);
           c.SetB(0.5f);
         });
       },
       Vector3(-1, 0, -1), Vector3(1, 2, 1)},
      {"cone", [] { return Make<Cone>(); }, Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f)},
      {"billboard",
       [] {
         return Make<Billboard>([](Billboard& b) {
           b.SetWidth(3.0f);
           b.SetHeight(2.0f);
         });
       },
       Vector3(-1.5f, -1.0f, 0.0f), Vector3(1.5f, 1.0f, 0.0f)},
  };
  return shapes;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(CorePrimitives, MeshesFillTheirExtentAndFaceTheWayTheirNormalsPoint) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    std::unique_ptr<PrefabricatedMesh> item = shape.make();
    Mesh* mesh = item->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->GetFaceCount(), 0);
    const BoundingBox& box = item->GetBoundedObject()->GetBoundingBox();
    ExpectNear(box.GetMin(), shape.min);
    ExpectNear(box.GetMax(), shape.max);

    const std::vector<Vertex>& vertices = mesh->GetVertices();
    int wrongWay = 0, degenerate = 0;
    for (const Face& face : mesh->GetFaces()) {
      const Vertex &a = vertices.at(face[0]), &b = vertices.at(face[1]), &c = vertices.at(face[2]);
      const Vector3 turning = glm::cross(b.Position() - a.Position(), c.Position() - a.Position());
      if (glm::length(turning) < 1e-7f)
        ++degenerate;
      else if (glm::dot(turning, a.Normal() + b.Normal() + c.Normal()) <= 0.0f)
        ++wrongWay;
    }
    EXPECT_EQ(wrongWay, 0) << "triangles must turn counter-clockwise seen from the side their normals face";
    EXPECT_EQ(degenerate, 0);
  }
}

TEST(CorePrimitives, RecordsLoadBackAndSaveAgainByteForByte) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    std::unique_ptr<PrefabricatedMesh> original = shape.make();
    original->SetTransformPosition(Vector3(1.0f, 2.0f, 3.0f));
    const std::vector<unsigned char> saved = SaveRecord(*original);
    std::unique_ptr<PrefabricatedMesh> loaded(static_cast<PrefabricatedMesh*>(original->GetFactory().Create()));
    LoadRecordInto(*loaded, saved);
    EXPECT_EQ(SaveRecord(*loaded), saved);
    const BoundingBox& box = loaded->GetBoundedObject()->GetBoundingBox();
    ExpectNear(box.GetMin(), shape.min);
    ExpectNear(box.GetMax(), shape.max);
  }
}

TEST(CorePrimitives, TheOwnMeshObjectAndItsSettingsSurviveARebuild) {
  Billboard billboard(FactoryOf<Billboard>());
  Mesh* mesh = billboard.GetMesh();
  ASSERT_NE(mesh, nullptr);
  mesh->SetIsSerializable(false);
  billboard.SetHeight(6.0f);
  billboard.SetWidth(4.0f);
  billboard.SetMinUV(Vector2(0.25f, 0.5f));
  EXPECT_EQ(billboard.GetMesh(), mesh);
  EXPECT_FALSE(mesh->GetIsSerializable());
  EXPECT_EQ(mesh->GetFaceCount(), 2) << "rebuilt in place, not appended to";
  ExpectNear(billboard.GetBoundedObject()->GetBoundingBox().GetMax(), Vector3(2.0f, 3.0f, 0.0f));
  EXPECT_EQ(mesh->GetVertices()[0].UVW(), Vector3(0.25f, 0.5f, 0.0f));
}

TEST(CorePrimitives, PlanePointAndDistanceStayOnOnePlane) {
  PlaneSceneItem plane(FactoryOf<PlaneSceneItem>());
  plane.SetPoint(Vector3(4.0f, 2.0f, -1.0f));
  EXPECT_FLOAT_EQ(plane.GetDistance(), 2.0f);
  EXPECT_FLOAT_EQ(plane.GetPlane().DistanceFromPoint(Vector3(0.0f, 2.0f, 0.0f)), 0.0f);
  plane.SetNormal(Vector3(0.0f, 0.0f, -3.0f));
  ExpectNear(plane.GetNormal(), Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_FLOAT_EQ(plane.GetDistance(), 1.0f) << "the point stays on the turned plane";
  plane.SetDistance(5.0f);
  ExpectNear(plane.GetPoint(), Vector3(0.0f, 0.0f, -5.0f));

  EXPECT_THROW(plane.SetNormal(Vector3(0.0f)), Exception);
  // A refused normal changes nothing.
  ExpectNear(plane.GetNormal(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST(CorePrimitives, ASavedPlaneWithoutANormalIsRefused) {
  PlaneSceneItem plane(FactoryOf<PlaneSceneItem>());
  std::vector<unsigned char> saved = SaveRecord(plane);
  // The normal is followed by point (12 bytes), distance, width, segments, depth and segments (4 each).
  const std::size_t normalAt = saved.size() - 12 - 32;
  std::fill(saved.begin() + normalAt, saved.begin() + normalAt + 12, 0);
  PlaneSceneItem loaded(FactoryOf<PlaneSceneItem>());
  EXPECT_THROW(LoadRecordInto(loaded, saved), Exception);
}

TEST(CorePrimitives, TooFewSegmentsStillBuildAClosedShape) {
  Circle circle(FactoryOf<Circle>());
  circle.SetSegments(1);
  EXPECT_EQ(circle.GetSegments(), 1) << "stored as given";
  EXPECT_EQ(circle.GetMesh()->GetFaceCount(), 6) << "a ring of three segments";

  PlaneSceneItem plane(FactoryOf<PlaneSceneItem>());
  plane.SetWidthSegments(0);
  plane.SetDepthSegments(-4);
  EXPECT_EQ(plane.GetMesh()->GetFaceCount(), 2);
}

namespace {

// Parameters asking for more vertices than the generated mesh budget are
// refused before anything is allocated: the item reports once, draws
// nothing, and builds again once its parameters fit.
TEST(CorePrimitives, MeshesOverTheBudgetAreReportedOnceAndDrawNothing) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<PrefabricatedMesh>()> make;
    std::string message;
    std::function<void(PrefabricatedMesh&)> fit;
  };
  const Case cases[] = {
      {"plane of 60000 x 60000 segments",
       [] {
         return Make<PlaneSceneItem>([](PlaneSceneItem& p) {
           p.SetWidthSegments(60000);
           p.SetDepthSegments(60000);
         });
       },
       "a plane of 60000 x 60000 segments needs 60001 rows of 60001 vertices, more than the budget of 2097152 "
       "vertices of a generated mesh",
       [](PrefabricatedMesh& m) { static_cast<PlaneSceneItem&>(m).SetDepthSegments(10); }},
      {"plane of INT_MAX x INT_MAX segments",
       [] {
         return Make<PlaneSceneItem>([](PlaneSceneItem& p) {
           p.SetWidthSegments(2147483647);
           p.SetDepthSegments(2147483647);
         });
       },
       "a plane of 2147483647 x 2147483647 segments needs 2147483648 rows of 2147483648 vertices, more than the "
       "budget of 2097152 vertices of a generated mesh",
       [](PrefabricatedMesh& m) {
         static_cast<PlaneSceneItem&>(m).SetWidthSegments(1);
         static_cast<PlaneSceneItem&>(m).SetDepthSegments(1);
       }},
      {"plane just over the budget",
       [] {
         return Make<PlaneSceneItem>([](PlaneSceneItem& p) {
           p.SetWidthSegments(1023);
           p.SetDepthSegments(2048);
         });
       },
       "a plane of 1023 x 2048 segments needs 2049 rows of 1024 vertices, more than the budget of 2097152 vertices "
       "of a generated mesh",
       [](PrefabricatedMesh& m) { static_cast<PlaneSceneItem&>(m).SetDepthSegments(2047); }},
      {"circle of 2e9 segments", [] { return Make<Circle>([](Circle& c) { c.SetSegments(2000000000); }); },
       "a circle of 2000000000 segments needs 2000000000 segments of 2 vertices, more than the budget of 2097152 "
       "vertices of a generated mesh",
       [](PrefabricatedMesh& m) { static_cast<Circle&>(m).SetSegments(1048576); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PrefabricatedMesh> item = c.make();
    item->SetInstanceName("big");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(item->GetMesh(), nullptr) << c.what;
    EXPECT_EQ(item->GetMesh(), nullptr) << c.what;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Primitive " + std::to_string(item->GetId()) + " \"big\": " + c.message + "; it draws nothing\n")
        << c.what;
    c.fit(*item);
    ASSERT_NE(item->GetMesh(), nullptr) << c.what << ": the fitting parameters";
    EXPECT_LE(item->GetMesh()->GetVertexCount(), MaxGeneratedMeshVertices) << c.what;
  }
}

}  // namespace
