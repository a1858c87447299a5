// A camera a script constructs holds one counted reference, the arc-ball too
// although its Lua class has no counted-object base: collection releases it,
// so the camera lives on exactly while the core still holds it.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <morvex/ArcBall.h>
#include <morvex/Camera.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/SDK.h>
#include <morvex/SimpleCamera.h>
#include <morvexlua/Records.h>

#include <map>
#include <string>

namespace {

using namespace morvex;

template <class T>
SceneItem* Item(void* object) {
  return static_cast<T*>(object);
}

struct Case {
  const char* name;
  const char* make;
  SceneItem* (*item)(void*);
};

struct DestructionLog : SDK::SceneItemEventListener {
  DestructionLog() { SDK::GetInstance().AddListener(*this); }
  ~DestructionLog() override { SDK::GetInstance().RemoveListener(*this); }
  void OnSceneItemDestroyed(SceneItem& item) override { ++times[item.GetId()]; }
  std::map<int, int> times;
};

class CameraOwnership : public ::testing::TestWithParam<Case> {
 protected:
  // Makes the camera as the global `object` and gives the core object.
  SceneItem* Make() {
    const std::string code = std::string("m = require 'morvexscript'\n") +
                             "local f = m.SDK_GetInstance():GetFactoryManager():ItemWithType(m.SceneItemType_Camera)\n"
                             "object = " +
                             GetParam().make;
    EXPECT_EQ(lua.Run(code), "");
    lua_State* L = lua.get();
    lua_getglobal(L, "object");
    auto* wrapped = static_cast<morvexlua::WrappedObject*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return wrapped ? GetParam().item(wrapped->object) : nullptr;
  }
  void Drop() { ASSERT_EQ(lua.Run("object = nil; collectgarbage(); collectgarbage()"), ""); }

  DestructionLog log;
  morvex::testing::LuaState lua;
};

TEST_P(CameraOwnership, HeldElsewhereItSurvivesCollection) {
  SceneItem* item = Make();
  ASSERT_NE(item, nullptr);
  const int id = item->GetId();
  EXPECT_EQ(item->ReferenceCount(), 1);
  item->AddRef();
  Drop();
  EXPECT_EQ(log.times[id], 0);
  EXPECT_EQ(item->ReferenceCount(), 1);
  item->Release();
  EXPECT_EQ(log.times[id], 1);
}

TEST_P(CameraOwnership, HeldByNothingCollectionDestroysIt) {
  SceneItem* item = Make();
  ASSERT_NE(item, nullptr);
  const int id = item->GetId();
  Drop();
  EXPECT_EQ(log.times[id], 1);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraOwnership,
                         ::testing::Values(Case{"Camera", "m.Camera(f)", &Item<Camera>},
                                           Case{"FirstPersonCamera", "m.FirstPersonCamera(f)",
                                                &Item<FirstPersonCamera>},
                                           Case{"SimpleCamera", "m.SimpleCamera(f)", &Item<SimpleCamera>},
                                           Case{"ArcBall", "m.ArcBall(f)", &Item<ArcBall>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
