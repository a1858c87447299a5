// The camera the frame looks through, as the render queues see it.
#pragma once

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/IRenderer.h>
#include <morvex/PickableSceneItem.h>

namespace morvex {

// The item's squared distance from the active camera; 0 without one.
inline float SquaredDistanceFromActiveCamera(const PickableSceneItem& item) {
  // The manager is one object for the life of the process; asked once.
  static CameraManager& cameras = CameraManager::GetInstance();
  Camera* camera = cameras.GetActiveCamera();
  return camera ? item.GetSquaredDistanceFromPoint(camera->GetPosition()) : 0.0f;
}

// Pushes the matrix and applies the active camera's view, if there is one.
inline void PushActiveCameraView(IRenderer& renderer) {
  renderer.PushMatrix();
  if (Camera* camera = CameraManager::GetInstance().GetActiveCamera()) {
    renderer.MultiplyMatrix(camera->GetLocalMatrix());
  }
}

}  // namespace morvex
