// Transform to and from matrices, and the vector order used to key containers.
#include <morvex/Transform.h>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace morvex;

namespace {

bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-5f; }

TEST(Transform, MatrixAppliesScaleThenRotationThenTranslation) {
  const Quaternion quarterTurnAboutZ = glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1));
  const Transform t(Vector3(1, 2, 3), quarterTurnAboutZ, Vector3(2, 2, 2));
  const Matrix4 m = Transform::ToMatrix4(t);
  // (1,0,0) scaled to (2,0,0), turned to (0,2,0), moved to (1,4,3).
  EXPECT_TRUE(Near(Vector3(1, 4, 3), Vector3(m * Vector4(1, 0, 0, 1))));

  Matrix4 out(0.0f);
  Transform::ToMatrix4(t, out);
  EXPECT_EQ(m, out);

  EXPECT_EQ(Matrix4(1.0f), Transform::ToMatrix4(Transform()));
  EXPECT_EQ(Vector3(1.0f), Transform(quarterTurnAboutZ, Vector3(5, 0, 0)).Scale());
}

TEST(Transform, FromMatrixRecoversTheParts) {
  const Quaternion q = glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f));
  const struct {
    const char* name;
    Vector3 scale;
  } cases[] = {{"uniform", {2, 2, 2}}, {"non-uniform", {1, 3, 0.5f}}, {"mirrored", {-2, 1, 1}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const Transform original(Vector3(-4, 5, 6), q, k.scale);
    const Matrix4 m = Transform::ToMatrix4(original);
    const Transform back = Transform::FromMatrix4(m);
    EXPECT_TRUE(Near(original.Position(), back.Position()));
    const Matrix4 rebuilt = Transform::ToMatrix4(back);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(Near(Vector3(m[c]), Vector3(rebuilt[c]))) << "column " << c;
  }
}

TEST(Transform, OrientationArgumentsAreWxyz) {
  Transform t;
  t.Orientation(0.5f, 0.1f, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(0.5f, t.Orientation().w);
  EXPECT_FLOAT_EQ(0.1f, t.Orientation().x);
  EXPECT_FLOAT_EQ(0.3f, t.Orientation().z);
}

TEST(Transform, VectorOrderIsLexicographic) {
  const struct {
    Vector3 a, b;
    bool less;
  } cases[] = {
      {{0, 9, 9}, {1, 0, 0}, true},  {{1, 0, 9}, {1, 1, 0}, true},  {{1, 1, 0}, {1, 1, 1}, true},
      {{1, 1, 1}, {1, 1, 1}, false}, {{2, 0, 0}, {1, 9, 9}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(k.less, k.a < k.b) << k.a.x << k.a.y << k.a.z;
}

}  // namespace
