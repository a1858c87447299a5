#include <MeshBoolean/MeshBoolean.h>

#include "BspBoolean.h"
#include "support/BooleanExpectations.h"
#include "support/ConvexSolid.h"
#include "support/MeshModels.h"
#include "support/SolidChecks.h"
#include "support/TestSolids.h"

#include <morvex/Exception.h>
#include <morvex/Mesh.h>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace morvex::test {
namespace {

void ExpectSameTriangles(const BspModel& actual, const BspModel& expected) {
  ASSERT_EQ(actual.indices, expected.indices);
  ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
  for (size_t i = 0; i < actual.vertices.size(); ++i) {
    EXPECT_EQ(actual.vertices[i].position, expected.vertices[i].position) << i;
    EXPECT_EQ(actual.vertices[i].normal, expected.vertices[i].normal) << i;
    EXPECT_EQ(glm::vec2(actual.vertices[i].uv), glm::vec2(expected.vertices[i].uv)) << i;
  }
}

class MeshBooleanTest : public ::testing::Test {
 protected:
  MeshBooleanTest()
      : cubeModel_(MakeBox(glm::vec3(0.0f), glm::vec3(1.0f))),
        sphereModel_(MakeUvSphere(glm::vec3(0.8f, 0.6f, 0.7f), 0.6f, 16, 8)),
        boxModel_(MakeBox(glm::vec3(-0.5f, 0.25f, 0.25f), glm::vec3(0.5f, 0.75f, 2.0f))) {
    FillMesh(cubeModel_, cube_);
    FillMesh(sphereModel_, sphere_);
    FillMesh(boxModel_, box_);
  }

  BspModel cubeModel_, sphereModel_, boxModel_;
  Mesh cube_, sphere_, box_;
  const glm::mat4 identity_{1.0f};
};

TEST_F(MeshBooleanTest, UnionOfFewerThanTwoMeshesLeavesOutputAlone) {
  for (const std::vector<Mesh*>& meshes : {std::vector<Mesh*>{}, std::vector<Mesh*>{&cube_}}) {
    Mesh out;
    out.Attach(Vertex());
    out.Attach(Face(0, 0, 0));
    Union(meshes, {identity_}, out);
    EXPECT_EQ(out.GetVertexCount(), 1);
    EXPECT_EQ(out.GetFaceCount(), 1);
    EXPECT_FALSE(out.IsCompiled());
  }
}

TEST_F(MeshBooleanTest, OperationsGiveTheBspResultAndCompileIt) {
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0.1f, -0.2f));
  const BspModel movedSphere = Transformed(sphereModel_, moved);
  const struct {
    const char* name;
    std::function<void(Mesh&)> run;
    BspModel expected;
  } cases[] = {
      {"union",
       [&](Mesh& out) {
         Union({&cube_, &sphere_}, {identity_, identity_}, out);
       },
       BspUnion(cubeModel_, sphereModel_)},
      {"union of three, joined in order",
       [&](Mesh& out) {
         Union({&cube_, &sphere_, &box_}, {identity_, identity_, identity_}, out);
       },
       BspUnion(BspUnion(cubeModel_, sphereModel_), boxModel_)},
      {"union applies every matrix",
       [&](Mesh& out) {
         Union({&cube_, &sphere_}, {identity_, moved}, out);
       },
       BspUnion(cubeModel_, movedSphere)},
      {"intersection", [&](Mesh& out) { Intersection(cube_, sphere_, out, nullptr, nullptr); },
       BspIntersect(cubeModel_, sphereModel_)},
      {"difference, b moved", [&](Mesh& out) { Difference(cube_, sphere_, out, nullptr, &moved); },
       BspSubtract(cubeModel_, movedSphere)},
      {"difference, a moved", [&](Mesh& out) { Difference(sphere_, cube_, out, &moved, &identity_); },
       BspSubtract(movedSphere, cubeModel_)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh out;
    c.run(out);
    EXPECT_TRUE(out.IsCompiled());
    EXPECT_GT(out.GetFaceCount(), 0);
    if (out.GetFaceCount() == 0) continue;
    EXPECT_EQ(out.GetVertexCount(), 3 * out.GetFaceCount());
    ExpectSameTriangles(ReadMesh(out), c.expected);
    for (const Vertex& vertex : out.GetVertices()) {
      EXPECT_EQ(vertex.Type(), VTX_XYZ_NORM_UVW);
    }
  }
}

TEST_F(MeshBooleanTest, InputsAreOnlyRead) {
  Mesh out;
  Difference(cube_, sphere_, out, &identity_, nullptr);
  ExpectSameTriangles(ReadMesh(cube_), cubeModel_);
  ExpectSameTriangles(ReadMesh(sphere_), sphereModel_);
}

TEST_F(MeshBooleanTest, WorldMatricesMoveSolidsAndTheirNormals) {
  // Each matrix rotates, scales and moves; the mirroring one also turns the
  // solid inside out unless the winding is reversed with it.
  const glm::mat4 rotated = glm::translate(glm::mat4(1.0f), glm::vec3(0.4f, -0.2f, 0.3f)) *
                            glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
  const glm::mat4 scaled = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -0.5f, 0.0f)) *
                           glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(0.0f, 0.0f, 1.0f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 0.5f, 1.5f));
  const glm::mat4 mirrored = glm::translate(glm::mat4(1.0f), glm::vec3(1.2f, 0.3f, 0.4f)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
  const struct {
    const char* name;
    glm::mat4 a, b;
  } cases[] = {{"rotated and moved", identity_, rotated},
               {"both transformed", rotated, scaled},
               {"mirrored", rotated, mirrored}};
  const BspModel otherBox = MakeBox(glm::vec3(0.2f), glm::vec3(1.1f));
  for (const auto& c : cases) {
    for (Operation operation : {Operation::Union, Operation::Subtract, Operation::Intersect}) {
      // The union joins the cube with the sphere, the others with a box.
      const BspModel& otherModel = operation == Operation::Union ? sphereModel_ : otherBox;
      SCOPED_TRACE(std::string(c.name) + ": " + NameOf(operation));
      const ConvexSolid a = ConvexSolid::FromModel(Transformed(cubeModel_, c.a));
      const ConvexSolid b = ConvexSolid::FromModel(Transformed(otherModel, c.b));
      Mesh other;
      FillMesh(otherModel, other);
      Mesh out;
      if (operation == Operation::Union) {
        Union({&cube_, &other}, {c.a, c.b}, out);
      } else if (operation == Operation::Intersect) {
        Intersection(cube_, other, out, &c.a, &c.b);
      } else {
        Difference(cube_, other, out, &c.a, &c.b);
      }
      const Expected expected = ExpectedFor(operation, a, b);
      EXPECT_GT(expected.volume, 0.01) << "the solids must overlap";
      if (!(expected.volume > 0.01)) continue;
      // Vertex normals must agree with the faces they sit on, so they
      // were turned with the positions.
      ExpectSolid(ReadMesh(out), expected, a, b, operation);
    }
  }
}

TEST_F(MeshBooleanTest, ShearedFlatFacesKeepUnitNormalsAcrossThem) {
  // Stretching a turned cube shears it: only the inverse transpose keeps
  // the normals square to the faces.
  const glm::mat4 matrix = glm::rotate(glm::mat4(1.0f), 1.1f, glm::vec3(0.0f, 1.0f, 0.0f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 1.0f)) *
                           glm::rotate(glm::mat4(1.0f), 0.6f, glm::vec3(0.0f, 0.0f, 1.0f));
  Mesh out;
  Intersection(cube_, cube_, out, &matrix, &matrix);
  ASSERT_GT(out.GetFaceCount(), 0);
  const BspModel result = ReadMesh(out);
  for (size_t k = 0; k < result.indices.size(); k += 3) {
    const glm::vec3 faceNormal =
        glm::normalize(glm::cross(result.vertices[k + 1].position - result.vertices[k].position,
                                  result.vertices[k + 2].position - result.vertices[k].position));
    for (size_t i = k; i < k + 3; ++i) {
      EXPECT_NEAR(glm::length(result.vertices[i].normal - faceNormal), 0.0f, 1e-5f) << i;
    }
  }
}

TEST_F(MeshBooleanTest, OutputThatHoldsMeshKeepsItAndGetsValidFaces) {
  Mesh out;
  const BspModel previous = MakeBox(glm::vec3(5.0f), glm::vec3(6.0f));
  FillMesh(previous, out);
  Intersection(cube_, sphere_, out, nullptr, nullptr);
  EXPECT_TRUE(out.IsCompiled());
  const BspModel all = ReadMesh(out);
  const BspModel added = BspIntersect(cubeModel_, sphereModel_);
  ASSERT_EQ(all.vertices.size(), previous.vertices.size() + added.vertices.size());
  ASSERT_EQ(all.indices.size(), previous.indices.size() + added.indices.size());
  for (size_t i = 0; i < previous.indices.size(); ++i) {
    EXPECT_EQ(all.indices[i], previous.indices[i]);
  }
  for (size_t i = 0; i < added.indices.size(); ++i) {
    EXPECT_EQ(all.indices[previous.indices.size() + i], added.indices[i] + static_cast<int>(previous.vertices.size()));
  }
  // Old and new solids both whole: the volumes add up.
  EXPECT_NEAR(SignedVolume(all), SignedVolume(previous) + SignedVolume(added), 1e-6);
}

TEST_F(MeshBooleanTest, EmptyOperandsThroughMeshes) {
  Mesh empty;
  const struct {
    const char* name;
    std::function<void(Mesh&)> run;
    double volume;
  } cases[] = {
      {"cube & empty", [&](Mesh& out) { Intersection(cube_, empty, out, nullptr, nullptr); }, 0.0},
      {"empty - cube", [&](Mesh& out) { Difference(empty, cube_, out, nullptr, nullptr); }, 0.0},
      {"cube - empty", [&](Mesh& out) { Difference(cube_, empty, out, nullptr, nullptr); }, 1.0},
      {"empty + cube",
       [&](Mesh& out) {
         Union({&empty, &cube_}, {identity_, identity_}, out);
       },
       1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh out;
    c.run(out);
    EXPECT_TRUE(out.IsCompiled());
    EXPECT_NEAR(SignedVolume(ReadMesh(out)), c.volume, 1e-6);
  }
}

TEST_F(MeshBooleanTest, UnionRefusesMissingMeshesAndMatrices) {
  const struct {
    const char* name;
    std::vector<Mesh*> meshes;
    std::vector<glm::mat4> matrices;
    const char* message;
  } cases[] = {
      {"too few matrices",
       {&cube_, &sphere_, &box_},
       {identity_, identity_},
       "Union needs a world matrix for each of its 3 meshes but was given 2"},
      {"null mesh", {&cube_, nullptr}, {identity_, identity_}, "Union was given no mesh at index 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh out;
    try {
      Union(c.meshes, c.matrices, out);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(), c.message);
    }
    EXPECT_EQ(out.GetVertexCount(), 0);
    EXPECT_FALSE(out.IsCompiled());
  }
}

TEST_F(MeshBooleanTest, MatricesThatThrowPositionsOutOfRangeAreRefused) {
  // Entries about 1e29 once made hundreds of thousands of triangles from a
  // few hundred; the operations now refuse them before touching out.
  const glm::mat4 huge = glm::scale(glm::mat4(1.0f), glm::vec3(1e29f));
  const glm::mat4 stretched = glm::scale(glm::mat4(1.0f), glm::vec3(1e12f, 1.0f, 1.0f));
  const struct {
    const char* name;
    std::function<void(Mesh&)> run;
    const char* prefix;
  } cases[] = {
      {"union",
       [&](Mesh& out) {
         Union({&cube_, &sphere_}, {identity_, huge}, out);
       },
       "Union failed: vertex "},
      {"intersection", [&](Mesh& out) { Intersection(cube_, sphere_, out, &huge, nullptr); },
       "Intersection failed: vertex "},
      {"difference", [&](Mesh& out) { Difference(cube_, sphere_, out, nullptr, &stretched); },
       "Difference failed: vertex "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh out;
    try {
      c.run(out);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage().rfind(c.prefix, 0), 0u) << e.GetMessage();
      EXPECT_NE(e.GetMessage().find("outside the supported range of coordinates"), std::string::npos);
    }
    EXPECT_EQ(out.GetVertexCount(), 0);
    EXPECT_FALSE(out.IsCompiled());
  }
}

}  // namespace
}  // namespace morvex::test
