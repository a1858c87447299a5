#include "NavigationProbe.h"

#include <morvex/Face.h>
#include <morvex/MeshInstance.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>
#include <morvex/Vertex.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" morvex::SceneItemPlugin* GetPlugin();

namespace navprobe {

using namespace morvex;

namespace {

std::vector<RCPtr<RCObject>>& Kept() {
  static std::vector<RCPtr<RCObject>> kept;
  return kept;
}

std::vector<std::unique_ptr<NavMeshObstacle>>& Obstacles() {
  static std::vector<std::unique_ptr<NavMeshObstacle>> obstacles;
  return obstacles;
}

std::vector<std::unique_ptr<bool>>& Flags() {
  static std::vector<std::unique_ptr<bool>> flags;
  return flags;
}

template <class T>
T* Keep(T* object) {
  Kept().emplace_back(object);
  return object;
}

void Quad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  const unsigned first = static_cast<unsigned>(mesh.GetVertexCount());
  for (const Vector3& p : {a, b, c, d}) mesh.Attach(Vertex(VTX_XYZ, p, Vector3(0.0f), Vector3(1.0f), Vector3(0.0f)));
  mesh.Attach(Face(first, first + 1, first + 2));
  mesh.Attach(Face(first + 2, first + 1, first + 3));
}

void Box(Mesh& mesh, const Vector3& lo, const Vector3& hi) {
  Quad(mesh, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z});
  Quad(mesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z});
  Quad(mesh, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z});
}

double Rounded(float v) {
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

}  // namespace

AbstractSceneItemFactory* Factory(const std::string& typeName) {
  SDK& sdk = SDK::GetInstance();
  static bool registered = false;
  if (!registered) {
    sdk.GetSceneItemPluginManager()->Add(*GetPlugin());
    registered = true;
  }
  SceneItemFactoryManager& factories = sdk.GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) {
    AbstractSceneItemFactory* f = factories.ItemAtIndex(i);
    if (f->GetType() == SceneItemType::Extension && f->GetTypeName() == typeName) return f;
  }
  return nullptr;
}

Vector3 Vector(float x, float y, float z) { return {x, y, z}; }

std::string Describe(const Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "%g %g %g", Rounded(v.x), Rounded(v.y), Rounded(v.z));
  return text;
}

Mesh* GroundMesh() {
  Mesh* mesh = Keep(new Mesh());
  Quad(*mesh, {-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10});
  Box(*mesh, {-1, 0, -6}, {1, 2, 6});
  return mesh;
}

PickableSceneItem* GroundItem() {
  auto* item =
      Keep(CastSceneItemToMeshInstance(SDK::GetInstance().CreateSceneItem(SceneItemType::MeshInstance, "ground", "")));
  item->SetMesh(GroundMesh());
  return item;
}

Material* NewMaterial() {
  return Keep(CastSceneItemToMaterial(SDK::GetInstance().CreateSceneItem(SceneItemType::Material, "agents", "")));
}

NavMeshObstacle* NewObstacle(float x, float z, float radius) {
  Obstacles().push_back(std::make_unique<NavMeshObstacle>());
  NavMeshObstacle* o = Obstacles().back().get();
  o->position = {x, 0.0f, z};
  o->radius = radius;
  return o;
}

bool* NewFlag(bool value) {
  Flags().push_back(std::make_unique<bool>(value));
  return Flags().back().get();
}

bool FlagValue(bool* flag) { return flag != nullptr && *flag; }

IRenderer& Renderer() { return SDK::GetInstance().GetRenderer(); }

void Clear() {
  Kept().clear();
  Obstacles().clear();
  Flags().clear();
}

bool IsMeshPartOf(AbstractMeshSceneItem* part, TiledNavMesh* mesh) {
  return mesh != nullptr && part == static_cast<AbstractMeshSceneItem*>(mesh) &&
         static_cast<void*>(part) != static_cast<void*>(mesh);
}

int References(NavMeshAgent* agent) { return agent ? agent->ReferenceCount() : -1; }

SceneItem* AsSceneItem(NavMeshAgent* agent) { return agent; }

SceneItem* TiledAsSceneItem(TiledNavMesh* mesh) { return mesh; }

void Place(NavMeshAgent* agent, const Vector3& where) { agent->SetTransformPosition(where); }

std::string Position(NavMeshAgent* agent) { return Describe(agent->GetTransformPosition()); }

}  // namespace navprobe
