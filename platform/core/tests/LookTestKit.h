// Helpers for the camera, material, texture and light tests: items made from
// a factory and held by one reference for the test's scope, and a recording
// renderer that also keeps the projection settings it is given.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>

#include <RecordingRenderer.h>

namespace morvex::looktest {

template <class T>
RCPtr<T> Make(AbstractSceneItemFactory& factory) {
  RCPtr<T> item(static_cast<T*>(factory.Create()));
  item->EnsureMaps();
  return item;
}

class ViewRecordingRenderer : public RecordingRenderer {
 public:
  struct View {
    float fieldOfView;
    int width, height;
    float zNear, zFar;
    Matrix4 view;
  };
  void SetViewTransform(float fov, int w, int h, float zNear, float zFar, const Matrix4& view) override {
    RecordingRenderer::SetViewTransform(fov, w, h, zNear, zFar, view);
    views.push_back({fov, w, h, zNear, zFar, view});
  }
  std::vector<View> views;
};

inline ::testing::AssertionResult MatricesNear(const Matrix4& a, const Matrix4& b, float epsilon = 1e-4f) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (std::fabs(a[c][r] - b[c][r]) > epsilon) {
        return ::testing::AssertionFailure() << "element [" << c << "][" << r << "]: " << a[c][r] << " vs " << b[c][r];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorsNear(const Vector3& a, const Vector3& b, float epsilon = 1e-4f) {
  if (glm::all(glm::epsilonEqual(a, b, epsilon))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace morvex::looktest
