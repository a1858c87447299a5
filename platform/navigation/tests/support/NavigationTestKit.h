// Shared pieces of the navigation tests: an SDK with the library's plug-in,
// small meshes made of boxes, and a scene of a tiled mesh over a mesh item
// with a crowd that can be walked frame by frame.
#pragma once

#include "CoreTest.h"

#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Group.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/SDK.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace navkit {

using namespace morvex;

// An axis-aligned closed box with outward faces (its top is walkable).
void AddBox(Mesh&, const Vector3& min, const Vector3& max);
// A flat square floor at height y, from (x0, z0) to (x1, z1), facing up.
void AddFloor(Mesh&, float x0, float z0, float x1, float z1, float y = 0.0f);

// Registers the library's plug-in with a fresh SDK; TearDown resets it.
class NavigationTest : public morvex::testing::CoreTest {
 public:
  static void RegisterPlugin();
  template <class T>
  static T* Create(const char* clsid, const std::string& name = "") {
    return dynamic_cast<T*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, name, clsid));
  }

 protected:
  void SetUp() override;
};

inline constexpr const char* NavMeshClsid = "{DBE0A09E-AE84-41DF-879E-A5EED93947D9}";
inline constexpr const char* TiledNavMeshClsid = "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}";
inline constexpr const char* CrowdClsid = "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}";
inline constexpr const char* AgentClsid = "{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}";

// A root group holding the mesh item (the tiled mesh's visual), the tiled
// mesh and a crowd on it; the root holds the only reference to each.
struct CrowdScene {
  explicit CrowdScene(Mesh* mesh);
  ~CrowdScene();
  CrowdScene(const CrowdScene&) = delete;
  CrowdScene& operator=(const CrowdScene&) = delete;

  // Renders frames of step milliseconds until every agent is within reach of
  // the target (true) or the time runs out (false); check sees each frame.
  bool WalkUntilArrived(double seconds, float reach, const std::function<void()>& check = {}, double stepMs = 50.0);
  void Frames(int count, double stepMs = 50.0);
  std::vector<NavMeshAgent*> Agents() const;

  Group* root;
  MeshInstance* visual;
  TiledNavMesh* navMesh;
  NavMeshCrowd* crowd;
  double time = 1000.0;
};

}  // namespace navkit
