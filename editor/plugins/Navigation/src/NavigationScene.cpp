#include "NavigationScene.h"

#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvexeditorlib/CameraView.h>

#include <morvex/Mesh.h>

namespace navigationtools {

bool LocalHit(morvex::TiledNavMesh& navMesh, morvex::Camera& camera, morvex::IRenderer& renderer, int x, int y,
              morvex::Vector3& hit) {
  morvex::Mesh* mesh = static_cast<morvex::AbstractMeshSceneItem&>(navMesh).GetMesh();
  if (!mesh) return false;
  morvex::Vector3 nearPoint, farPoint;
  {
    CameraView view(renderer, &camera);
    nearPoint = renderer.Unproject(x, y, 0.0f);
    farPoint = renderer.Unproject(x, y, 1.0f);
  }
  const morvex::Matrix4& toLocal = navMesh.GetWorldMatrixInverse();
  const morvex::Vector3 localNear(toLocal * morvex::Vector4(nearPoint, 1.0f));
  const morvex::Vector3 localFar(toLocal * morvex::Vector4(farPoint, 1.0f));
  return mesh->LineTest(localNear, localFar, hit);
}

}  // namespace navigationtools
