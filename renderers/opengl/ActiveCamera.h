// The camera the frame looks through, as the render queues see it.
#pragma once

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/IRenderer.h>
#include <morvex/PickableSceneItem.h>

namespace morvex {

// The squared distance of a world position from the active camera; 0
// without one. The same sum as the item's GetSquaredDistanceFromPoint.
inline float SquaredDistanceFromActiveCamera(const Vector3& worldPosition) {
  // The manager is one object for the life of the process; asked once.
  static CameraManager& cameras = CameraManager::GetInstance();
  const Camera* camera = cameras.GetActiveCamera();
  if (!camera) {
    return 0.0f;
  }
  const Vector3 d = worldPosition - camera->GetPosition();
  return glm::dot(d, d);
}

// Pushes the matrix and applies the active camera's view, if there is one.
inline void PushActiveCameraView(IRenderer& renderer) {
  renderer.PushMatrix();
  if (Camera* camera = CameraManager::GetInstance().GetActiveCamera()) {
    renderer.MultiplyMatrix(camera->GetLocalMatrix());
  }
}

}  // namespace morvex
