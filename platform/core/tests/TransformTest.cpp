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

// The matrix is written out rather than multiplied; it must be the very same
// numbers as the product of the three matrices.
TEST(Transform, MatrixIsExactlyTheProductOfTranslationRotationAndScale) {
  const Transform cases[] = {
      Transform(),
      Transform(Vector3(1.5f, -2.25f, 1e6f), Quaternion(1, 0, 0, 0), Vector3(3.0f, 0.5f, -2.0f)),
      Transform(Vector3(-7.0f, 0.1f, 3.3f), glm::angleAxis(0.7f, glm::normalize(Vector3(1, -2, 3))), Vector3(1.0f)),
      Transform(Vector3(0.3f), Quaternion(0.9f, 0.3f, -0.2f, 0.4f), Vector3(0.001f, 250.0f, 1.7f)),
      Transform(Vector3(0.0f), glm::angleAxis(glm::radians(180.0f), Vector3(0, 1, 0)), Vector3(0.0f, 1.0f, 2.0f)),
  };
  for (const Transform& t : cases) {
    const Matrix4 product = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Orientation()) *
                            glm::scale(Matrix4(1.0f), t.Scale());
    EXPECT_EQ(Transform::ToMatrix4(t), product) << t.Position().x;
  }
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
