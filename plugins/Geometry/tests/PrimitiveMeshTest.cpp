// The meshes the primitives build: size, name, layout and orientation for a
// range of parameters, sharing through the MeshManager, and degenerate or
// absurd parameters that must not put NaN into a shared mesh.
#include "CoreTest.h"
#include "support/GeometryTestKit.h"

#include <Geometry/Cylinder.h>
#include <Geometry/Disk.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/Exception.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <locale>
#include <utility>
#include <vector>

using namespace geometrytest;
using morvex::Mesh;
using morvex::MeshManager;
using morvex::Vector3;

namespace {

class PrimitiveMeshTest : public morvex::testing::CoreTest {};

struct Parameters {
  std::vector<std::pair<const char*, float>> floats;
  std::vector<std::pair<const char*, int>> ints;
};

// Sets the parameters the way the editor and scripts do, by property name.
void Apply(morvex::SceneItem& item, const Parameters& parameters) {
  for (const auto& p : parameters.floats) ASSERT_TRUE(item.SetPropertyValueByName(p.first, p.second)) << p.first;
  for (const auto& p : parameters.ints) ASSERT_TRUE(item.SetPropertyValueByName(p.first, p.second)) << p.first;
}

Vector3 AwayFromCentre(const Vector3& p) { return p; }
Vector3 AwayFromAxis(const Vector3& p) { return Vector3(p.x, p.y, 0.0f); }
Vector3 Up(const Vector3&) { return Vector3(0.0f, 0.0f, 1.0f); }
Outward AwayFromTube(float majorRadius) {
  return [majorRadius](const Vector3& p) { return p - majorRadius * glm::normalize(Vector3(p.x, p.y, 0.0f)); };
}

struct MeshCase {
  const char* clsid;
  Parameters parameters;
  const char* name;
  int quads;
  Outward outward;
};

TEST_F(PrimitiveMeshTest, ParameterSetsGiveNamedSoundMeshesOfTheirSize) {
  const std::vector<MeshCase> cases = {
      {kSphereId, {}, "Sphere(1,10,10)", 100, AwayFromCentre},
      {kSphereId, {{{"Radius", 2.5f}}, {{"Slices", 24}, {"Stacks", 12}}}, "Sphere(2.5,24,12)", 288, AwayFromCentre},
      {kSphereId, {{{"Radius", 0.25f}}, {{"Slices", 3}, {"Stacks", 2}}}, "Sphere(0.25,3,2)", 6, AwayFromCentre},
      {kSphereId, {{{"Radius", 1234567.0f}}, {}}, "Sphere(1.23457e+06,10,10)", 100, AwayFromCentre},
      {kCylinderId, {}, "Cylinder(1,1,5,10,10)", 100, AwayFromAxis},
      {kCylinderId, {{{"TopRadius", 0.0f}}, {{"Slices", 16}, {"Stacks", 4}}}, "Cylinder(1,0,5,16,4)", 64, AwayFromAxis},
      {kCylinderId,
       {{{"BaseRadius", 0.5f}, {"TopRadius", 2.0f}, {"Length", 0.75f}}, {{"Slices", 5}, {"Stacks", 3}}},
       "Cylinder(0.5,2,0.75,5,3)",
       15,
       AwayFromAxis},
      {kCylinderId,
       {{{"BaseRadius", 0.0f}, {"TopRadius", 1.0f}}, {{"Slices", 8}, {"Stacks", 1}}},
       "Cylinder(0,1,5,8,1)",
       8,
       AwayFromAxis},
      {kTorusId, {}, "Torus(2,1,10,10)", 110, AwayFromTube(2.0f)},
      {kTorusId,
       {{{"MajorRadius", 3.0f}, {"MinorRadius", 0.5f}}, {{"NumMajor", 16}, {"NumMinor", 8}}},
       "Torus(3,0.5,16,8)",
       144,
       AwayFromTube(3.0f)},
      {kTorusId, {{}, {{"NumMajor", 6}, {"NumMinor", 4}}}, "Torus(2,1,6,4)", 30, AwayFromTube(2.0f)},
      {kDiskId, {}, "Disk(2,1,10,10)", 100, Up},
      {kDiskId,
       {{{"InnerRadius", 0.0f}, {"OuterRadius", 2.0f}}, {{"Stacks", 3}, {"Slices", 16}}},
       "Disk(0,2,3,16)",
       48,
       Up},
      {kDiskId,
       {{{"InnerRadius", 0.5f}, {"OuterRadius", 1e-07f}}, {{"Stacks", 1}, {"Slices", 4}}},
       "Disk(0.5,1e-07,1,4)",
       4,
       Up},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = MakeItem(c.clsid);
    Apply(*item, c.parameters);
    Mesh* mesh = item->GetMesh();
    EXPECT_NE(mesh, nullptr);
    if (mesh == nullptr) continue;
    EXPECT_EQ(mesh->GetName(), c.name);
    EXPECT_EQ(mesh->GetVertexCount(), 4 * c.quads);
    EXPECT_EQ(mesh->GetFaceCount(), 2 * c.quads);
    EXPECT_TRUE(mesh->IsCompiled());
    EXPECT_EQ(MeshManager::GetInstance().MeshWithName(c.name), mesh);
    ExpectSoundSurface(*mesh, c.outward);
  }
}

TEST_F(PrimitiveMeshTest, DefaultItemsStartWhereTheirFormulasSay) {
  {
    SCOPED_TRACE("sphere: first vertex on the +Z pole");
    const morvex::Vertex& first = MakeItem(kSphereId)->GetMesh()->GetVertices().front();
    EXPECT_EQ(first.Position(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(first.Normal(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(first.UVW(), Vector3(0.0f, 1.0f, 0.0f));
  }
  {
    SCOPED_TRACE("torus: first vertex on the outer equator");
    const morvex::Vertex& first = MakeItem(kTorusId)->GetMesh()->GetVertices().front();
    EXPECT_EQ(first.Position(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(first.Normal(), Vector3(1.0f, 0.0f, 0.0f));
  }
  {
    SCOPED_TRACE("disk: inner radius 2 larger than outer radius 1");
    auto disk = MakeItem(kDiskId);
    float minRadius = 1e9f, maxRadius = 0.0f, minUv = 1e9f, maxUv = -1e9f;
    for (const morvex::Vertex& v : disk->GetMesh()->GetVertices()) {
      const float r = glm::length(v.Position());
      minRadius = std::min(minRadius, r);
      maxRadius = std::max(maxRadius, r);
      minUv = std::min({minUv, v.UVW().x, v.UVW().y});
      maxUv = std::max({maxUv, v.UVW().x, v.UVW().y});
    }
    EXPECT_NEAR(minRadius, 2.0f, 1e-5f);
    EXPECT_NEAR(maxRadius, 3.0f, 1e-5f);
    EXPECT_NEAR(minUv, -1.0f, 1e-5f);
    EXPECT_NEAR(maxUv, 2.0f, 1e-5f);
  }
  {
    SCOPED_TRACE("cylinder: equal radii give horizontal normals");
    for (const morvex::Vertex& v : MakeItem(kCylinderId)->GetMesh()->GetVertices()) ASSERT_EQ(v.Normal().z, 0.0f);
  }
}

TEST_F(PrimitiveMeshTest, ConeApexTakesTheNormalsOfTheRingBelow) {
  auto cone = MakeItem(kCylinderId);
  Apply(*cone, {{{"TopRadius", 0.0f}}, {{"Slices", 6}, {"Stacks", 2}}});
  const auto& vertices = cone->GetMesh()->GetVertices();
  const int slices = 6;
  for (int j = 0; j < slices; ++j) {
    const int quad = slices + j;  // the top stack
    const morvex::Vertex* v = &vertices[4 * quad];
    SCOPED_TRACE(j);
    EXPECT_NEAR(glm::length(v[0].Position() - Vector3(0.0f, 0.0f, 5.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(v[0].Normal(), v[1].Normal());
    EXPECT_EQ(v[2].Normal(), v[3].Normal());
  }
}

TEST_F(PrimitiveMeshTest, EqualParametersShareOneMeshBuiltOnce) {
  auto first = MakeItem(kSphereId);
  auto second = MakeItem(kSphereId);
  Mesh* mesh = first->GetMesh();
  EXPECT_EQ(second->GetMesh(), mesh);
  EXPECT_EQ(mesh->GetVertexCount(), 400) << "the second item appended to the shared mesh";

  auto nearlyOne = MakeItem(kSphereId);
  nearlyOne->SetPropertyValueByName("Radius", 1.0000001f);
  EXPECT_EQ(nearlyOne->GetMesh(), mesh) << "a radius that prints as 1 names the same mesh";

  // Moving away and back returns to the mesh already built.
  auto* sphere = Geometry::CastSceneItemToSphere(first.get());
  sphere->SetSlices(12);
  Mesh* twelve = first->GetMesh();
  EXPECT_NE(twelve, mesh);
  EXPECT_EQ(twelve->GetName(), "Sphere(1,12,10)");
  EXPECT_EQ(second->GetMesh(), mesh) << "changing one item altered another's mesh";
  EXPECT_EQ(mesh->GetVertexCount(), 400);
  sphere->SetSlices(10);
  EXPECT_EQ(first->GetMesh(), mesh);
  EXPECT_EQ(mesh->GetVertexCount(), 400);
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName("Sphere(1,12,10)"), twelve) << "dropped meshes stay registered";
}

TEST_F(PrimitiveMeshTest, MeshNamesIgnoreTheUsersLocale) {
  struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  auto sphere = MakeItem(kSphereId);
  Apply(*sphere, {{{"Radius", 0.5f}}, {{"Slices", 1200}, {"Stacks", 2}}});
  const std::string name = sphere->GetMesh()->GetName();
  std::locale::global(previous);
  EXPECT_EQ(name, "Sphere(0.5,1200,2)");
}

struct DegenerateCase {
  const char* clsid;
  Parameters parameters;
  const char* name;
  int quads;
};

TEST_F(PrimitiveMeshTest, DegenerateParametersGiveRegisteredMeshesWithoutNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<DegenerateCase> cases = {
      {kSphereId, {{}, {{"Stacks", 0}}}, "Sphere(1,10,0)", 0},
      {kSphereId, {{}, {{"Slices", -3}}}, "Sphere(1,-3,10)", 0},
      {kSphereId, {{{"Radius", 0.0f}}, {}}, "Sphere(0,10,10)", 100},
      {kSphereId, {{{"Radius", nan}}, {}}, "Sphere(nan,10,10)", 0},
      {kSphereId, {{{"Radius", inf}}, {}}, "Sphere(inf,10,10)", 0},
      {kCylinderId, {{}, {{"Stacks", 0}}}, "Cylinder(1,1,5,10,0)", 0},
      {kCylinderId, {{{"BaseRadius", 0.0f}, {"TopRadius", 0.0f}}, {}}, "Cylinder(0,0,5,10,10)", 100},
      {kCylinderId, {{{"Length", 0.0f}}, {}}, "Cylinder(1,1,0,10,10)", 100},
      {kCylinderId,
       {{{"BaseRadius", 3e38f}, {"TopRadius", -3e38f}}, {{"Stacks", 1}}},
       "Cylinder(3e+38,-3e+38,5,10,1)",
       0},
      {kTorusId, {{}, {{"NumMinor", 0}}}, "Torus(2,1,10,0)", 0},
      {kTorusId, {{}, {{"NumMinor", -1}}}, "Torus(2,1,10,-1)", 0},
      {kTorusId, {{}, {{"NumMajor", 0}}}, "Torus(2,1,0,10)", 0},
      {kTorusId, {{{"MinorRadius", 0.0f}}, {}}, "Torus(2,0,10,10)", 110},
      {kDiskId, {{{"OuterRadius", 0.0f}}, {}}, "Disk(2,0,10,10)", 100},
      {kDiskId, {{{"InnerRadius", 0.0f}, {"OuterRadius", 0.0f}}, {}}, "Disk(0,0,10,10)", 100},
      {kDiskId, {{}, {{"Slices", 0}}}, "Disk(2,1,10,0)", 0},
  };
  for (const DegenerateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = MakeItem(c.clsid);
    Apply(*item, c.parameters);
    Mesh* mesh = item->GetMesh();
    EXPECT_NE(mesh, nullptr);
    if (mesh == nullptr) continue;
    EXPECT_EQ(mesh->GetName(), c.name);
    EXPECT_EQ(MeshManager::GetInstance().MeshWithName(c.name), mesh);
    EXPECT_TRUE(mesh->IsCompiled());
    EXPECT_EQ(mesh->GetVertexCount(), 4 * c.quads);
    EXPECT_EQ(mesh->GetFaceCount(), 2 * c.quads);
    EXPECT_TRUE(AllFinite(*mesh));
    int notUnit = 0;
    for (const morvex::Vertex& v : mesh->GetVertices()) notUnit += std::abs(glm::length(v.Normal()) - 1.0f) > 1e-5f;
    EXPECT_EQ(notUnit, 0) << "normals of another length than 1";
  }
}

TEST_F(PrimitiveMeshTest, ADiskWithoutOuterRadiusScalesItsTextureByItsExtent) {
  auto disk = MakeItem(kDiskId);
  Apply(*disk, {{{"OuterRadius", 0.0f}}, {}});
  for (const morvex::Vertex& v : disk->GetMesh()->GetVertices()) {
    ASSERT_GE(v.UVW().x, -1e-6f);
    ASSERT_LE(v.UVW().x, 1.0f + 1e-6f);
    ASSERT_GE(v.UVW().y, -1e-6f);
    ASSERT_LE(v.UVW().y, 1.0f + 1e-6f);
  }
}

// Over the mesh budget, the item reports once, draws nothing and keeps no
// mesh; the frame it is in goes on.
TEST_F(PrimitiveMeshTest, AMeshOverTheBudgetIsRefusedOnceAndNothingIsRegistered) {
  auto sphere = MakeItem(kSphereId);
  sphere->GetMesh();
  Apply(*sphere, {{}, {{"Slices", 100000}, {"Stacks", 100000}}});
  std::ostringstream reported;
  std::streambuf* standardError = std::cerr.rdbuf(reported.rdbuf());
  morvex::Mesh* refused = sphere->GetMesh();
  sphere->GetMesh();
  std::cerr.rdbuf(standardError);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(reported.str(), sphere->GetTypeName() + " " + std::to_string(sphere->GetId()) +
                                " \"\": mesh Sphere(1,100000,100000) needs 10000000000 quads of 4 vertices, more than "
                                "the budget of 2097152 vertices of a generated mesh; it draws nothing\n");
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName("Sphere(1,100000,100000)"), nullptr);
  EXPECT_EQ(sphere->GetMesh(), nullptr) << "the item kept the mesh of its old parameters";

  Apply(*sphere, {{}, {{"Slices", 8}, {"Stacks", 4}}});
  ASSERT_NE(sphere->GetMesh(), nullptr);
  EXPECT_EQ(sphere->GetMesh()->GetName(), "Sphere(1,8,4)");
}

// Every primitive refuses counts over the budget, the torus of 2e9 x 2e9
// segments among them; in a frame the refused item draws nothing, is
// reported once over several frames, and its siblings still draw.
TEST_F(PrimitiveMeshTest, AFrameWithAnItemOverTheBudgetGoesOn) {
  struct Case {
    const char* clsid;
    Parameters parameters;
    std::string mesh;
    const char* quads;
  } cases[] = {
      {kTorusId,
       {{}, {{"NumMajor", 2000000000}, {"NumMinor", 2000000000}}},
       "Torus(2,1,2000000000,2000000000)",
       "4000000002000000000"},
      {kCylinderId, {{}, {{"Slices", 1000}, {"Stacks", 1000}}}, "Cylinder(1,1,5,1000,1000)", "1000000"},
      {kDiskId, {{}, {{"Slices", 524289}, {"Stacks", 1}}}, "Disk(2,1,1,524289)", "524289"},
      {kSphereId,
       {{}, {{"Slices", 2147483647}, {"Stacks", 2147483647}}},
       "Sphere(1,2147483647,2147483647)",
       "4611686014132420609"},
  };
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  for (const Case& c : cases) {
    MeshManager::GetInstance().ResetForTests();
    morvex::RCPtr<morvex::SceneItem> root(sdk.CreateSceneItem(morvex::SceneItemType::Group));
    auto big = MakeItem(c.clsid);
    Apply(*big, c.parameters);
    auto sibling = MakeItem(kSphereId);
    root->InsertChildAtIndex(*big, -1);
    root->InsertChildAtIndex(*sibling, -1);
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(sdk.Update(*root, 0.0));
    EXPECT_NO_THROW(sdk.Update(*root, 16.0));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              big->GetTypeName() + " " + std::to_string(big->GetId()) + " \"\": mesh " + c.mesh + " needs " + c.quads +
                  " quads of 4 vertices, more than the budget of 2097152 vertices of a generated mesh; it draws "
                  "nothing\n")
        << c.mesh;
    EXPECT_NE(MeshManager::GetInstance().MeshWithName("Sphere(1,10,10)"), nullptr)
        << c.mesh << ": the frame stopped before the sibling";
    EXPECT_EQ(big->GetMesh(), nullptr) << c.mesh;
    root->RemoveChild(*big, true);
    root->RemoveChild(*sibling, true);
  }
}

// A count that gives no quads makes the other count cost nothing: an empty
// mesh at once, however large the other is.
TEST_F(PrimitiveMeshTest, AHugeCountBesideAZeroOneBuildsAnEmptyMeshAtOnce) {
  struct Case {
    const char* clsid;
    const char* many;
    const char* none;
  } cases[] = {{kSphereId, "Stacks", "Slices"},   {kCylinderId, "Stacks", "Slices"}, {kDiskId, "Stacks", "Slices"},
               {kSphereId, "Slices", "Stacks"},   {kDiskId, "Slices", "Stacks"},     {kTorusId, "NumMajor", "NumMinor"},
               {kTorusId, "NumMinor", "NumMajor"}};
  for (const Case& c : cases) {
    for (int none : {0, -1}) {
      auto item = MakeItem(c.clsid);
      Apply(*item, {{}, {{c.many, 2147483647}, {c.none, none}}});
      const auto start = std::chrono::steady_clock::now();
      morvex::Mesh* mesh = item->GetMesh();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ASSERT_NE(mesh, nullptr) << c.clsid << " " << c.many;
      EXPECT_EQ(mesh->GetVertexCount(), 0) << c.clsid << " " << c.many;
      EXPECT_LT(seconds, 0.5) << c.clsid << " " << c.many << " = INT_MAX, " << c.none << " = " << none;
    }
  }
}

}  // namespace
