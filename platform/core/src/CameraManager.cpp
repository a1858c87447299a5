#include <morvex/CameraManager.h>

#include <algorithm>

#include <morvex/Camera.h>

namespace morvex {

CameraManager& CameraManager::GetInstance() {
  // Never destroyed: cameras held by static scenes leave it during exit.
  static CameraManager* instance = new CameraManager;
  return *instance;
}

void CameraManager::SetActiveCamera(Camera* camera) {
  if (camera == active_) return;
  if (camera && std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) return;
  Camera* previous = active_;
  active_ = camera;
  if (previous) previous->active_ = false;
  if (camera) {
    camera->active_ = true;
    camera->activated_.Emit();
  }
}

int CameraManager::Size() const { return static_cast<int>(cameras_.size()); }

Camera* CameraManager::CameraAtIndex(int index) {
  if (index < 0 || index >= Size()) return nullptr;
  return cameras_[static_cast<size_t>(index)];
}

void CameraManager::SetCaptureInput(bool capture) {
  captureInput_ = capture;
  for (Camera* camera : cameras_) camera->SetCaptureInput(capture);
}

bool CameraManager::GetCaptureInput() const { return captureInput_; }

void CameraManager::Add(Camera* camera) {
  if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
  cameras_.push_back(camera);
  camera->SetCaptureInput(captureInput_);
}

void CameraManager::Remove(Camera* camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
  if (active_ == camera) active_ = nullptr;
}

}  // namespace morvex
