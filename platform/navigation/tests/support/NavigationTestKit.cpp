#include "NavigationTestKit.h"

#include "CoreTest.h"

#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <morvex/PluginEntry.h>

namespace navkit {

namespace {

void Quad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  const unsigned first = static_cast<unsigned>(mesh.GetVertexCount());
  for (const Vector3& p : {a, b, c, d}) mesh.Attach(Vertex(VTX_XYZ, p, Vector3(0.0f), Vector3(1.0f), Vector3(0.0f)));
  // Recast's normal is (b - a) x (c - a): a, b, c and c, b, d face that way.
  mesh.Attach(Face(first, first + 1, first + 2));
  mesh.Attach(Face(first + 2, first + 1, first + 3));
}

}  // namespace

void AddFloor(Mesh& mesh, float x0, float z0, float x1, float z1, float y) {
  Quad(mesh, {x0, y, z0}, {x0, y, z1}, {x1, y, z0}, {x1, y, z1});
}

void AddBox(Mesh& mesh, const Vector3& lo, const Vector3& hi) {
  Quad(mesh, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});  // top
  Quad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z});  // bottom
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z});
  Quad(mesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z});
  Quad(mesh, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z});
}

void NavigationTest::RegisterPlugin() { SDK::GetInstance().GetSceneItemPluginManager()->Add(*GetPlugin()); }

void NavigationTest::SetUp() {
  CoreTest::SetUp();
  RegisterPlugin();
}

CrowdScene::CrowdScene(Mesh* mesh) {
  SDK& sdk = SDK::GetInstance();
  root = dynamic_cast<Group*>(sdk.CreateSceneItem(SceneItemType::Group, "root", ""));
  root->AddRef();
  visual = dynamic_cast<MeshInstance*>(sdk.CreateSceneItem(SceneItemType::MeshInstance, "ground", ""));
  visual->SetMesh(mesh);
  navMesh = NavigationTest::Create<TiledNavMesh>(TiledNavMeshClsid, "nav");
  navMesh->SetVisual(visual);
  crowd = NavigationTest::Create<NavMeshCrowd>(CrowdClsid, "crowd");
  crowd->SetNavMesh(navMesh);
  root->InsertChildAtIndex(*visual, 0);
  root->InsertChildAtIndex(*navMesh, 1);
  root->InsertChildAtIndex(*crowd, 2);
}

CrowdScene::~CrowdScene() { root->Release(); }

void CrowdScene::Frames(int count, double stepMs) {
  for (int i = 0; i < count; ++i) {
    crowd->Render(time, SDK::GetInstance().GetRenderer());
    time += stepMs;
  }
}

bool CrowdScene::WalkUntilArrived(double seconds, float reach, const std::function<void()>& check, double stepMs) {
  const Vector3& target = crowd->GetTargetPoint();
  for (double t = 0.0; t <= seconds * 1000.0; t += stepMs) {
    Frames(1, stepMs);
    if (check) check();
    bool all = true;
    for (NavMeshAgent* agent : Agents()) {
      const Vector3 p = agent->GetTransformPosition();
      if (glm::distance(Vector2(p.x, p.z), Vector2(target.x, target.z)) > reach) all = false;
    }
    if (all) return true;
  }
  return false;
}

std::vector<NavMeshAgent*> CrowdScene::Agents() const {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < crowd->GetEmbeddedItemCount(); ++i)
    if (auto* agent = CastSceneItemToNavMeshAgent(crowd->GetEmbeddedItemAtIndex(i))) agents.push_back(agent);
  return agents;
}

}  // namespace navkit
