// Registry of live cameras and the one camera the frame looks through.
#pragma once

#include <vector>

namespace morvex {

class Camera;

class CameraManager {
 public:
  static CameraManager& GetInstance();

  Camera* GetActiveCamera() { return active_; }
  // Makes `camera` the only active camera (null: none is active).
  void SetActiveCamera(Camera* camera);
  int Size() const;
  Camera* CameraAtIndex(int index);  // bad index: null
  // Applies to every live camera; cameras made later start with this value.
  void SetCaptureInput(bool capture);
  bool GetCaptureInput() const;
  void Add(Camera* camera);     // called by Camera's constructor
  void Remove(Camera* camera);  // called by Camera's destructor

 private:
  CameraManager() = default;
  std::vector<Camera*> cameras_;
  Camera* active_ = nullptr;
  bool captureInput_ = true;
};

}  // namespace morvex
