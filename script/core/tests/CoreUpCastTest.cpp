// The core's classes whose base part does not start where the object starts
// reach the core as that part's address; the classes registered without a
// base are refused where the base is expected.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <morvex/ArcBall.h>
#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Circle.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Light.h>
#include <morvex/MeshInstance.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/SimpleCamera.h>
#include <morvex/SphereSceneItem.h>
#include <morvex/TransformComponent.h>
#include <morvexlua/TypeList.h>

#include <string>

namespace {

using namespace morvex;

template <class Derived, class Base>
const void* Part(void* object) {
  return static_cast<Base*>(static_cast<Derived*>(object));
}

struct Case {
  const char* name;
  const char* make;  // an expression giving the object
  const char* base;  // mangled name of the wanted base
  const void* (*part)(void*);
  bool moves;
};

const char kPrelude[] =
    "m = require 'morvexscript'\n"
    "local manager = m.SDK_GetInstance():GetFactoryManager()\n"
    "function factory(type) return manager:ItemWithType(type) end\n"
    "function v3(x, y, z) local h = m.Vector3Helper(); h:Init(x, y, z); return h:ToVector3() end\n";

// The cameras; the core has no factory of its own for the last two.
const char kCamera[] = "m.Camera(factory(m.SceneItemType_Camera))";
const char kWalker[] = "m.FirstPersonCamera(factory(m.SceneItemType_FirstPersonCamera))";
const char kSimple[] = "m.SimpleCamera(factory(m.SceneItemType_Camera))";
const char kArcBall[] = "m.ArcBall(factory(m.SceneItemType_Camera))";

// What a conversion to `base` does with the wrapped object at the top of the
// stack: the entry of base's up-cast list for the object's type, applied.
// Null `found` when the list has no entry for it.
void* Convert(lua_State* L, const char* base, bool* found, void** object) {
  auto* wrapped = static_cast<morvexlua::WrappedObject*>(lua_touserdata(L, -1));
  morvexlua::TypeRecord* record = morvexlua::SharedTypeList(L).FindMangled(base);
  *found = false;
  if (!wrapped || !record) return nullptr;
  *object = wrapped->object;
  for (morvexlua::CastEntry& entry : record->casts) {
    if (entry.source == wrapped->type) {
      *found = true;
      return morvexlua::ApplyCast(entry, wrapped->object);
    }
  }
  return nullptr;
}

class CoreUpCast : public ::testing::TestWithParam<Case> {};

TEST_P(CoreUpCast, ReachesTheCoreAsTheBasePart) {
  morvex::testing::LuaState lua;
  ASSERT_EQ(lua.Run(std::string(kPrelude) + "object = " + GetParam().make), "");
  lua_State* L = lua.get();
  lua_getglobal(L, "object");
  // Twice: the first conversion may drop a cast that turned out to be the
  // identity; the second must still give the same part.
  for (int round = 0; round < 2; ++round) {
    bool found = false;
    void* object = nullptr;
    void* converted = Convert(L, GetParam().base, &found, &object);
    ASSERT_TRUE(found) << round;
    EXPECT_EQ(converted, GetParam().part(object)) << round;
    EXPECT_EQ(converted != object, GetParam().moves) << round;
  }
  lua_pop(L, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreUpCast,
    ::testing::Values(
        Case{"BoxToMeshItem", "m.BoxSceneItem(factory(m.SceneItemType_BoxSceneItem))",
             "_p_morvex__AbstractMeshSceneItem", &Part<BoxSceneItem, AbstractMeshSceneItem>, true},
        Case{"CircleToMeshItem", "m.Circle(factory(m.SceneItemType_Circle))", "_p_morvex__AbstractMeshSceneItem",
             &Part<Circle, AbstractMeshSceneItem>, true},
        Case{"PlaneToPickable", "m.PlaneSceneItem(factory(m.SceneItemType_Plane))", "_p_morvex__PickableSceneItem",
             &Part<PlaneSceneItem, PickableSceneItem>, false},
        Case{"SphereToRCObject", "m.SphereSceneItem(factory(m.SceneItemType_Sphere))", "_p_morvex__RCObject",
             &Part<SphereSceneItem, RCObject>, false},
        Case{"BoundingBoxToBox", "m.BoundingBox(v3(0, 0, 0), v3(1, 1, 1))", "_p_morvex__Box", &Part<BoundingBox, Box>,
             true},
        Case{"BoundingSphereToSphere", "m.BoundingSphere(v3(0, 0, 0), 1)", "_p_morvex__Sphere",
             &Part<BoundingSphere, Sphere>, true},
        Case{"TransformComponentToComponent", "m.TransformComponent()", "_p_morvex__AbstractComponent",
             &Part<TransformComponent, AbstractComponent>, false},
        Case{"ViewOfABoundedObjectsBox", "m.BoundedObject():GetBoundingBox()", "_p_morvex__Box",
             &Part<BoundingBox, Box>, true},
        Case{"CameraToBranch", kCamera, "_p_morvex__BranchSceneItem", &Part<Camera, BranchSceneItem>, false},
        Case{"CameraToWindowListener", kCamera, "_p_morvex__IWindowListener", &Part<Camera, IWindowListener>, true},
        Case{"WalkerToCamera", kWalker, "_p_morvex__Camera", &Part<FirstPersonCamera, Camera>, false},
        Case{"WalkerToRCObject", kWalker, "_p_morvex__RCObject", &Part<FirstPersonCamera, RCObject>, false},
        Case{"WalkerToWindowListener", kWalker, "_p_morvex__IWindowListener", &Part<FirstPersonCamera, IWindowListener>,
             true},
        Case{"WalkerToMouseListener", kWalker, "_p_morvex__IMouseListener", &Part<FirstPersonCamera, IMouseListener>,
             true},
        Case{"WalkerToKeyboardListener", kWalker, "_p_morvex__IKeyboardListener",
             &Part<FirstPersonCamera, IKeyboardListener>, true},
        Case{"SimpleCameraToSceneItem", kSimple, "_p_morvex__SceneItem", &Part<SimpleCamera, SceneItem>, false},
        Case{"SimpleCameraToWindowListener", kSimple, "_p_morvex__IWindowListener",
             &Part<SimpleCamera, IWindowListener>, true},
        Case{"SimpleCameraToKeyboardListener", kSimple, "_p_morvex__IKeyboardListener",
             &Part<SimpleCamera, IKeyboardListener>, true},
        Case{"SimpleCameraToMouseListener", kSimple, "_p_morvex__IMouseListener", &Part<SimpleCamera, IMouseListener>,
             true},
        Case{"ArcBallToMouseListener", kArcBall, "_p_morvex__IMouseListener", &Part<ArcBall, IMouseListener>, true},
        Case{"ArcBallToKeyboardListener", kArcBall, "_p_morvex__IKeyboardListener", &Part<ArcBall, IKeyboardListener>,
             true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  const char* make;
  const char* base;
};

class CoreUpCastRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(CoreUpCastRefused, HasNoEntryInTheBasesList) {
  morvex::testing::LuaState lua;
  ASSERT_EQ(lua.Run(std::string(kPrelude) + "object = " + GetParam().make), "");
  lua_State* L = lua.get();
  lua_getglobal(L, "object");
  ASSERT_NE(morvexlua::SharedTypeList(L).FindMangled(GetParam().base), nullptr);
  bool found = true;
  void* object = nullptr;
  Convert(L, GetParam().base, &found, &object);
  EXPECT_FALSE(found);
  lua_pop(L, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreUpCastRefused,
    ::testing::Values(Refusal{"MeshInstanceIsNoMeshItem", "m.MeshInstance(factory(m.SceneItemType_MeshInstance))",
                              "_p_morvex__AbstractMeshSceneItem"},
                      Refusal{"LightIsNoItem", "m.Light(factory(m.SceneItemType_Light))", "_p_morvex__SceneItem"},
                      Refusal{"LightIsNoRCObject", "m.Light(factory(m.SceneItemType_Light))", "_p_morvex__RCObject"},
                      Refusal{"BoxIsNoBoundingBox", "m.Box()", "_p_morvex__BoundingBox"},
                      Refusal{"ArcBallIsNoCamera", kArcBall, "_p_morvex__Camera"},
                      Refusal{"ArcBallIsNoItem", kArcBall, "_p_morvex__SceneItem"},
                      Refusal{"ArcBallIsNoRCObject", kArcBall, "_p_morvex__RCObject"},
                      Refusal{"ArcBallIsNoWindowListener", kArcBall, "_p_morvex__IWindowListener"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
