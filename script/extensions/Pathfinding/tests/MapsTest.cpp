// The maps this module gives the library's items: what each lists, in order,
// values set and read back by name, the enumeration tables, the slots, and
// the link layout that makes items made by the library use these maps.
#include <ext_Pathfinding/NavigationMapHooks.h>
#include <morvex/Material.h>
#include <morvex/Property.h>

#include <dlfcn.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LuaState.h"
#include "support/NavigationTestKit.h"

extern "C" int luaopen_ext_PathfindingScript(lua_State*);

namespace {

using namespace navkit;
using Names = std::vector<std::string>;

// Names and type codes of the last count properties.
std::vector<std::pair<std::string, int>> Tail(SceneItem& item, size_t count) {
  PROPERTIES& all = item.GetProperties();
  EXPECT_GE(all.size(), count);
  std::vector<std::pair<std::string, int>> out;
  for (size_t i = all.size() - std::min(count, all.size()); i < all.size(); ++i)
    out.emplace_back(all[i]->GetName(), static_cast<int>(all[i]->GetType()));
  return out;
}

using Listed = std::vector<std::pair<std::string, int>>;
constexpr int BOOL = 1, ENUM = 2, FILE_PATH = 3, FLOAT = 4, INT = 5, STRING = 10, VECTOR3 = 12, MESH = 14, DERIVED = 15;

Listed Settings() {
  return {{"CellSize", FLOAT},      {"CellHeight", FLOAT},       {"AgentRadius", FLOAT},     {"AgentMaxClimb", FLOAT},
          {"AgentMaxSlope", FLOAT}, {"RegionMinSize", FLOAT},    {"RegionMergeSize", FLOAT}, {"EdgeMaxLength", FLOAT},
          {"EdgeMaxError", FLOAT},  {"VerticesPerPolygon", INT}, {"SampleDistance", FLOAT},  {"SampleMaxError", FLOAT},
          {"PartitionType", ENUM}};
}

class NavigationMapsTest : public NavigationTest {};

TEST_F(NavigationMapsTest, EachClassListsItsPropertiesAfterItsBasesInOrder) {
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  Listed navMesh = {{"Mesh", MESH}, {"DrawMode", ENUM}};
  for (auto& p : Settings()) navMesh.push_back(p);
  EXPECT_EQ(Tail(*nav, navMesh.size()), navMesh);
  EXPECT_GT(nav->GetProperties().size(), navMesh.size()) << "the pickable item's properties come first";

  RCPtr<TiledNavMesh> tiled(Create<TiledNavMesh>(TiledNavMeshClsid));
  Listed tiledMesh = {{"ShowNavMesh", BOOL}};
  for (auto& p : Settings()) tiledMesh.push_back(p);
  EXPECT_EQ(Tail(*tiled, tiledMesh.size()), tiledMesh);
  EXPECT_GT(tiled->GetProperties().size(), tiledMesh.size());

  RCPtr<NavMeshAgent> agent(Create<NavMeshAgent>(AgentClsid));
  const Listed agentList = {{"Crowd", DERIVED},
                            {"Radius", FLOAT},
                            {"MaxSpeed", FLOAT},
                            {"MaxAcceleration", FLOAT},
                            {"PathOptimisationRangeFactor", FLOAT},
                            {"CollisionQueryRangeFactor", FLOAT},
                            {"SeparationWeight", FLOAT},
                            {"AvoidanceQuality", FLOAT},
                            {"AnticipateTurns", BOOL},
                            {"OptimiseVision", BOOL},
                            {"OptimiseTopology", BOOL},
                            {"AvoidObstacles", BOOL},
                            {"SetSeperation", BOOL},
                            {"StartPoint", VECTOR3},
                            {"EndPoint", VECTOR3},
                            {"Material", DERIVED}};
  EXPECT_EQ(Tail(*agent, agentList.size()), agentList);
  EXPECT_GT(agent->GetProperties().size(), agentList.size()) << "the prefabricated scene's come first";

  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  const Listed crowdList = {{"NavMesh", DERIVED},
                            {"MaxAgents", INT},
                            {"TargetPoint", VECTOR3},
                            {"AgentScene", FILE_PATH},
                            {"AgentSceneRoot", STRING},
                            {"Material", DERIVED},
                            {"AgentRadius", FLOAT},
                            {"AgentMaxSpeed", FLOAT},
                            {"AgentMaxAcceleration", FLOAT},
                            {"AgentPathOptimisationRangeFactor", FLOAT},
                            {"AgentCollisionQueryRangeFactor", FLOAT},
                            {"SeparationWeight", FLOAT},
                            {"AvoidanceQuality", FLOAT},
                            {"AnticipateTurns", BOOL},
                            {"OptimiseVision", BOOL},
                            {"OptimiseTopology", BOOL},
                            {"AvoidObstacles", BOOL},
                            {"SetSeperation", BOOL}};
  ASSERT_EQ(crowd->GetProperties().size(), crowdList.size()) << "the crowd lists no base properties";
  EXPECT_EQ(Tail(*crowd, crowdList.size()), crowdList);
}

// A property's value as text, whatever its kind, read through the property.
std::string Read(AbstractProperty& p) {
  switch (static_cast<int>(p.GetType())) {
    case BOOL:
      return dynamic_cast<ValueProperty<bool>&>(p).GetValue() ? "true" : "false";
    case INT:
      return std::to_string(dynamic_cast<ValueProperty<int>&>(p).GetValue());
    case FLOAT: {
      char text[32];
      std::snprintf(text, sizeof text, "%g", dynamic_cast<ValueProperty<float>&>(p).GetValue());
      return text;
    }
    case ENUM:
      return std::to_string(dynamic_cast<AbstractEnumProperty&>(p).GetValue());
    case STRING:
      return dynamic_cast<ValueProperty<const std::string&>&>(p).GetValue();
    case FILE_PATH:
      return dynamic_cast<FilePathProperty&>(p).GetValue();
    case VECTOR3: {
      const Vector3& v = dynamic_cast<ValueProperty<const Vector3&>&>(p).GetValue();
      char text[64];
      std::snprintf(text, sizeof text, "%g %g %g", v.x, v.y, v.z);
      return text;
    }
    default:
      return "?";
  }
}

void Write(AbstractProperty& p, const std::string& value) {
  switch (static_cast<int>(p.GetType())) {
    case BOOL:
      return dynamic_cast<ValueProperty<bool>&>(p).SetValue(value == "true");
    case INT:
      return dynamic_cast<ValueProperty<int>&>(p).SetValue(std::stoi(value));
    case FLOAT:
      return dynamic_cast<ValueProperty<float>&>(p).SetValue(std::stof(value));
    case ENUM:
      return dynamic_cast<AbstractEnumProperty&>(p).SetValue(std::stoi(value));
    case STRING:
      return dynamic_cast<ValueProperty<const std::string&>&>(p).SetValue(value);
    case FILE_PATH:
      return dynamic_cast<FilePathProperty&>(p).SetValue(value);
    case VECTOR3: {
      Vector3 v;
      std::sscanf(value.c_str(), "%f %f %f", &v.x, &v.y, &v.z);
      return dynamic_cast<ValueProperty<const Vector3&>&>(p).SetValue(v);
    }
    default:
      FAIL() << p.GetName() << " has no value kind here";
  }
}

struct ValueCase {
  const char* name;
  std::string value;
  // What the item's own getter then gives, as text.
  std::function<std::string()> read;
};

std::string Text(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string Text(int v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(const Vector3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g %g %g", v.x, v.y, v.z);
  return text;
}
std::string Text(const std::string& v) { return v; }

template <class Item>
void SetAndReadBack(Item& item, const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    AbstractProperty* p = item.GetPropertyByName(c.name);
    ASSERT_NE(p, nullptr);
    Write(*p, c.value);
    EXPECT_EQ(Read(*p), c.value);
    EXPECT_EQ(c.read(), c.value) << "reached the accessor";
  }
}

template <class Mesh>
std::vector<ValueCase> SettingsCases(Mesh& m) {
  return {{"CellSize", "0.25", [&] { return Text(m.GetCellSize()); }},
          {"CellHeight", "0.125", [&] { return Text(m.GetCellHeight()); }},
          {"AgentRadius", "0.5", [&] { return Text(m.GetAgentRadius()); }},
          {"AgentMaxClimb", "0.75", [&] { return Text(m.GetAgentMaxClimb()); }},
          {"AgentMaxSlope", "30", [&] { return Text(m.GetAgentMaxSlope()); }},
          {"RegionMinSize", "4", [&] { return Text(m.GetRegionMinSize()); }},
          {"RegionMergeSize", "10", [&] { return Text(m.GetRegionMergeSize()); }},
          {"EdgeMaxLength", "6", [&] { return Text(m.GetMaxEdgeLength()); }},
          {"EdgeMaxError", "1.5", [&] { return Text(m.GetMaxEdgeError()); }},
          {"VerticesPerPolygon", "4", [&] { return Text(m.GetVerticesPerPolygon()); }},
          {"SampleDistance", "3", [&] { return Text(m.GetSampleDistance()); }},
          {"SampleMaxError", "2", [&] { return Text(m.GetSampleError()); }},
          {"PartitionType", "2", [&] { return Text(static_cast<int>(m.GetPartitionType())); }}};
}

TEST_F(NavigationMapsTest, EveryPropertySetByNameReachesItsAccessor) {
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  auto navCases = SettingsCases(*nav);
  navCases.push_back({"DrawMode", "2", [&] { return Text(static_cast<int>(nav->GetDrawMode())); }});
  SetAndReadBack(*nav, navCases);

  RCPtr<TiledNavMesh> tiled(Create<TiledNavMesh>(TiledNavMeshClsid));
  auto tiledCases = SettingsCases(*tiled);
  tiledCases.push_back({"ShowNavMesh", "true", [&] { return Text(tiled->GetShowNavMesh()); }});
  SetAndReadBack(*tiled, tiledCases);

  RCPtr<NavMeshAgent> agent(Create<NavMeshAgent>(AgentClsid));
  NavMeshAgent& a = *agent;
  SetAndReadBack(a, {{"Radius", "0.25", [&] { return Text(a.GetRadius()); }},
                     {"MaxSpeed", "2.5", [&] { return Text(a.GetMaxSpeed()); }},
                     {"MaxAcceleration", "4", [&] { return Text(a.GetMaxAcceleration()); }},
                     {"PathOptimisationRangeFactor", "12", [&] { return Text(a.GetPathOptimisationRangeFactor()); }},
                     {"CollisionQueryRangeFactor", "6", [&] { return Text(a.GetCollisionQueryRangeFactor()); }},
                     {"SeparationWeight", "1.5", [&] { return Text(a.GetSeparationWeight()); }},
                     {"AvoidanceQuality", "1", [&] { return Text(a.GetAvoidanceQuality()); }},
                     {"AnticipateTurns", "false", [&] { return Text(a.GetAnticipateTurns()); }},
                     {"OptimiseVision", "false", [&] { return Text(a.GetOptimiseVision()); }},
                     {"OptimiseTopology", "false", [&] { return Text(a.GetOptimiseTopology()); }},
                     {"AvoidObstacles", "false", [&] { return Text(a.GetAvoidObstacles()); }},
                     {"SetSeperation", "true", [&] { return Text(a.GetSeparation()); }},
                     {"StartPoint", "1 2 3", [&] { return Text(a.GetStartPoint()); }},
                     {"EndPoint", "-4 0.5 6", [&] { return Text(a.GetEndPoint()); }}});

  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  NavMeshCrowd& c = *crowd;
  SetAndReadBack(
      c, {{"MaxAgents", "7", [&] { return Text(c.GetMaxAgents()); }},
          {"TargetPoint", "3 0 -2", [&] { return Text(c.GetTargetPoint()); }},
          {"AgentScene", "scenes/walker.msf", [&] { return Text(c.GetAgentScene()); }},
          {"AgentSceneRoot", "walker", [&] { return Text(c.GetAgentSceneRoot()); }},
          {"AgentRadius", "0.25", [&] { return Text(c.GetAgentRadius()); }},
          {"AgentMaxSpeed", "2.5", [&] { return Text(c.GetAgentMaxSpeed()); }},
          {"AgentMaxAcceleration", "4", [&] { return Text(c.GetAgentMaxAcceleration()); }},
          {"AgentPathOptimisationRangeFactor", "12", [&] { return Text(c.GetAgentPathOptimisationRangeFactor()); }},
          {"AgentCollisionQueryRangeFactor", "6", [&] { return Text(c.GetAgentCollisionQueryRangeFactor()); }},
          {"SeparationWeight", "1.5", [&] { return Text(c.GetSeparationWeight()); }},
          {"AvoidanceQuality", "1", [&] { return Text(c.GetAvoidanceQuality()); }},
          {"AnticipateTurns", "false", [&] { return Text(c.GetAnticipateTurns()); }},
          {"OptimiseVision", "false", [&] { return Text(c.GetOptimiseVision()); }},
          {"OptimiseTopology", "false", [&] { return Text(c.GetOptimiseTopology()); }},
          {"AvoidObstacles", "false", [&] { return Text(c.GetAvoidObstacles()); }},
          {"SetSeperation", "true", [&] { return Text(c.GetSeparation()); }}});
  EXPECT_EQ(dynamic_cast<FilePathProperty&>(*c.GetPropertyByName("AgentScene")).GetFilter(), "Scene files (*.msf)");
}

TEST_F(NavigationMapsTest, ItemPropertiesOfferTheirClassAndSetTheItem) {
  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  RCPtr<TiledNavMesh> tiled(Create<TiledNavMesh>(TiledNavMeshClsid));
  RCPtr<NavMeshAgent> agent(Create<NavMeshAgent>(AgentClsid));
  RCPtr<Material> material(
      CastSceneItemToMaterial(SDK::GetInstance().CreateSceneItem(SceneItemType::Material, "m", "")));
  struct Case {
    SceneItem* owner;
    const char* name;
    SceneItemType type;
    const char* clsid;
    SceneItem* value;
    std::function<SceneItem*()> read;
  };
  const Case cases[] = {
      {crowd.get(), "NavMesh", SceneItemType::Extension, TiledNavMeshClsid, tiled.get(),
       [&] { return crowd->GetNavMesh(); }},
      {crowd.get(), "Material", SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}", material.get(),
       [&] { return crowd->GetAgentMaterial(); }},
      {agent.get(), "Crowd", SceneItemType::Extension, CrowdClsid, crowd.get(), [&] { return agent->GetCrowd(); }},
      {agent.get(), "Material", SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}", material.get(),
       [&] { return agent->GetMaterial(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = dynamic_cast<AbstractSceneItemDerivedProperty*>(c.owner->GetPropertyByName(c.name));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSceneItemType(), c.type);
    EXPECT_EQ(p->GetClassId(), c.clsid);
    p->SetValue(c.value);
    EXPECT_EQ(p->GetValue(), c.value);
    EXPECT_EQ(c.read(), c.value);
    p->SetValue(nullptr);
    EXPECT_EQ(c.read(), nullptr);
  }
  // The agent's crowd property joins the crowd, as the one-value setter does.
  dynamic_cast<AbstractSceneItemDerivedProperty&>(*agent->GetPropertyByName("Crowd")).SetValue(crowd.get());
  EXPECT_EQ(crowd->GetEmbeddedItemCount(), 1);
  crowd->RemoveAgents();

  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  RCPtr<Mesh> mesh(new Mesh());
  auto& meshProperty = dynamic_cast<ValueProperty<Mesh*>&>(*nav->GetPropertyByName("Mesh"));
  meshProperty.SetValue(mesh.get());
  EXPECT_EQ(nav->GetMesh(), mesh.get());
  EXPECT_EQ(meshProperty.GetValue(), mesh.get());
}

TEST_F(NavigationMapsTest, EnumerationTablesNameTheirValues) {
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  RCPtr<TiledNavMesh> tiled(Create<TiledNavMesh>(TiledNavMeshClsid));
  using Table = AbstractEnumProperty::ENUM_NAME_VALUES;
  const Table partitions = {{"Watershed", 0}, {"Monotone", 1}, {"Layered", 2}};
  struct Case {
    SceneItem* item;
    const char* name;
    Table expected;
  };
  const Case cases[] = {
      {nav.get(), "DrawMode", {{"None", 3}, {"InputMesh", 0}, {"NavMesh", 1}, {"NavMeshDetail", 2}}},
      {nav.get(), "PartitionType", partitions},
      {tiled.get(), "PartitionType", partitions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& p = dynamic_cast<AbstractEnumProperty&>(*c.item->GetPropertyByName(c.name));
    Table table;
    p.GetEnumNamesAndValues(table);
    EXPECT_EQ(table, c.expected);
    p.GetEnumNamesAndValues(table);
    EXPECT_EQ(table, c.expected) << "asked twice, the same entries";
    Table other = {{"Other", 9}};
    p.GetEnumNamesAndValues(other);
    EXPECT_EQ(other.size(), c.expected.size() + 1) << "other entries stay";
  }
}

TEST_F(NavigationMapsTest, SlotsAndSignals) {
  RCPtr<Mesh> ground(new Mesh());
  AddFloor(*ground, -5, -5, 5, 5);
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  nav->SetMesh(ground.get());
  ASSERT_FALSE(nav->GetSlots().empty());
  EXPECT_EQ(nav->GetSlots().back()->GetName(), "Build(void)") << "the core names a void slot with its argument";
  EXPECT_EQ(nav->GetSlots().back()->GetType(), AbstractProperty::Void);
  nav->InvokeVoidSlot("Build");
  EXPECT_NE(nav->GetHandle(), nullptr) << "Build by name builds";

  RCPtr<TiledNavMesh> tiled(Create<TiledNavMesh>(TiledNavMeshClsid));
  EXPECT_EQ(tiled->GetSlots().back()->GetName(), "Build(void)") << "the core names a void slot with its argument";

  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  Slots& slots = crowd->GetSlots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->GetName(), "OnAgentAboutToBeDestroyed(SceneItem&)");
  EXPECT_EQ(static_cast<int>(slots[0]->GetType()), 15);
  EXPECT_EQ(dynamic_cast<AbstractSceneItemSlot&>(*slots[0]).GetOwner(), crowd.get());
  EXPECT_EQ(slots[1]->GetName(), "RemoveAgents(void)");
  EXPECT_EQ(slots[1]->GetType(), AbstractProperty::Void);
  RCPtr<NavMeshAgent> agent(Create<NavMeshAgent>(AgentClsid));
  crowd->AddAgent(*agent);
  crowd->InvokeVoidSlot("RemoveAgents");
  EXPECT_EQ(crowd->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(agent->GetCrowd(), nullptr);
  EXPECT_TRUE(crowd->GetSignals().empty()) << "the crowd lists no signals";
}

TEST_F(NavigationMapsTest, TheLibrarysItemsUseTheseMapsWhateverTheirVtablesReached) {
  // Opened here as a host that links it opens it: a real call, so the link keeps the module.
  morvex::testing::LuaState lua;
  ASSERT_EQ(luaopen_ext_PathfindingScript(lua.get()), 1);
  const NavigationMaps& hooks = NavigationMapHooks::Installed();
  for (auto hook : {hooks.navMeshProperties, hooks.navMeshSignals, hooks.navMeshSlots}) EXPECT_NE(hook, nullptr);
  for (auto hook : {hooks.tiledNavMeshProperties, hooks.tiledNavMeshSignals, hooks.tiledNavMeshSlots})
    EXPECT_NE(hook, nullptr);
  for (auto hook : {hooks.crowdProperties, hooks.crowdSignals, hooks.crowdSlots}) EXPECT_NE(hook, nullptr);
  for (auto hook : {hooks.agentProperties, hooks.agentSignals, hooks.agentSlots}) EXPECT_NE(hook, nullptr);

  for (const char* symbol : {"_ZN6morvex7NavMesh17ExtendPropertyMapEv", "_ZN6morvex12NavMeshCrowd13ExtendSlotMapEv",
                             "_ZN6morvex12TiledNavMesh23MAX_OFFMESH_CONNECTIONSE"}) {
    SCOPED_TRACE(symbol);
    Dl_info where{};
    ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, symbol), &where), 0);
    EXPECT_NE(std::string(where.dli_fname).find("ext_PathfindingScript.so"), std::string::npos) << where.dli_fname;
  }
  EXPECT_EQ(*static_cast<const int*>(dlsym(RTLD_DEFAULT, "_ZN6morvex12TiledNavMesh23MAX_OFFMESH_CONNECTIONSE")), 256);

  // The library's own definition, reached through its hook, gives the whole map once.
  RCPtr<NavMeshCrowd> crowd(Create<NavMeshCrowd>(CrowdClsid));
  const size_t listed = crowd->GetProperties().size();
  hooks.crowdProperties(*crowd);
  EXPECT_EQ(crowd->GetProperties().size(), 2 * listed);
}

}  // namespace
