#include "CoreTest.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <morvex/BlendFunction.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/ClearColor.h>
#include <morvex/Color.h>
#include <morvex/CullFace.h>
#include <morvex/DepthFunction.h>
#include <morvex/Exception.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Group.h>
#include <morvex/Light.h>
#include <morvex/LightModel.h>
#include <morvex/Material.h>
#include <morvex/PolygonMode.h>
#include <morvex/SDK.h>
#include <morvex/ShadeModel.h>
#include <morvex/SimpleShader.h>
#include <morvex/StateAttribute.h>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;
using looktest::VectorsNear;

SceneItemFactory<Group> groupFactory(SceneItemType::Group, "{GROUP-FILE-TEST}", "Group", "Core", 1);
SceneItemFactory<Camera> cameraFactory(SceneItemType::Camera, "{CAMERA-FILE-TEST}", "Camera", "Core", 1);
SceneItemFactory<FirstPersonCamera> walkerFactory(SceneItemType::FirstPersonCamera, "{WALKER-FILE-TEST}",
                                                  "FirstPersonCamera", "Core", 1);
SceneItemFactory<Material> materialFactory(SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}",
                                           "Material", "Core", 1);
SceneItemFactory<Color> colorFactory(SceneItemType::Color, "{COLOR-FILE-TEST}", "Color", "Core", 0);
SceneItemFactory<SimpleShader> shaderFactory(SceneItemType::SimpleShader, "{SHADER-FILE-TEST}", "SimpleShader", "Core",
                                             1);
SceneItemFactory<BoxSceneItem> boxFactory(SceneItemType::BoxSceneItem, "{BOX-FILE-TEST}", "BoxSceneItem", "Core", 2);
SceneItemFactory<Light> lightFactory(SceneItemType::Light, "{LIGHT-FILE-TEST}", "Light", "Core", 2);
SceneItemFactory<LightModel> modelFactory(SceneItemType::LightModel, "{MODEL-FILE-TEST}", "LightModel", "Core", 0);
SceneItemFactory<StateAttribute> stateFactory(SceneItemType::StateAttribute, "{STATE-FILE-TEST}", "StateAttribute",
                                              "Core", 0);
SceneItemFactory<BlendFunction> blendFactory(SceneItemType::BlendFunction, "{BLEND-FILE-TEST}", "BlendFunction", "Core",
                                             0);
SceneItemFactory<DepthFunction> depthFactory(SceneItemType::DepthFunction, "{DEPTH-FILE-TEST}", "DepthFunction", "Core",
                                             0);
SceneItemFactory<CullFace> cullFactory(SceneItemType::CullFace, "{CULL-FILE-TEST}", "CullFace", "Core", 0);
SceneItemFactory<PolygonMode> polygonFactory(SceneItemType::PolygonMode, "{POLYGON-FILE-TEST}", "PolygonMode", "Core",
                                             0);
SceneItemFactory<ShadeModel> shadeFactory(SceneItemType::ShadeModel, "{SHADE-FILE-TEST}", "ShadeModel", "Core", 0);
SceneItemFactory<ClearColor> clearFactory(SceneItemType::ClearColor, "{CLEAR-FILE-TEST}", "ClearColor", "Core", 0);

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
T* Child(SceneItem& parent, const std::string& name) {
  return dynamic_cast<T*>(parent.Find(name, false));
}

class LookSceneFile : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SDK& sdk = SDK::GetInstance();
    for (AbstractSceneItemFactory* f : std::vector<AbstractSceneItemFactory*>{
             &groupFactory, &cameraFactory, &walkerFactory, &materialFactory, &colorFactory, &shaderFactory,
             &boxFactory, &lightFactory, &modelFactory, &stateFactory, &blendFactory, &depthFactory, &cullFactory,
             &polygonFactory, &shadeFactory, &clearFactory}) {
      sdk.RegisterFactory(*f);
    }
    first = ::testing::TempDir() + "look_scene_first.scene";
    second = ::testing::TempDir() + "look_scene_second.scene";
  }
  void TearDown() override {
    std::remove(first.c_str());
    std::remove(second.c_str());
    CoreTest::TearDown();
  }
  template <class T>
  T* Add(SceneItem& parent, AbstractSceneItemFactory& factory, const std::string& name) {
    auto* item = static_cast<T*>(factory.Create());
    item->EnsureMaps();
    item->SetInstanceName(name);
    parent.InsertChildAtIndex(*item, -1);
    return item;
  }
  std::string first, second;
};

TEST_F(LookSceneFile, ASceneOfCamerasMaterialsLightsAndStateLoadsAndSavesByteForByte) {
  RCPtr<Group> root = Make<Group>(groupFactory);
  root->SetInstanceName("Root");

  auto* camera = Add<Camera>(*root, cameraFactory, "Eye");
  camera->SetPosition({1, 2, 3});
  camera->SetLookAt({0, 0, -4});
  camera->SetFieldOfView(55.0f);
  camera->SetNearClipPlane(0.25f);
  camera->SetPickingEnabled(true);
  camera->Activate();
  auto* walker = Add<FirstPersonCamera>(*root, walkerFactory, "Walker");
  walker->SetSpeed(3.5f);
  walker->SetPixelsPerRadianOfRotation(150.0f);

  auto* material = Add<Material>(*root, materialFactory, "Glass");
  material->SetIsTransparent(true);
  material->SetDiffuseTextureName("glass.png");
  Add<Color>(*material, colorFactory, "Tint")->SetColor({0.2f, 0.6f, 0.9f});
  auto* shader = static_cast<SimpleShader*>(shaderFactory.Create());
  shader->SetVertexShader("vertex text");
  shader->SetFragmentShader("fragment text");
  material->SetShader(shader);  // held by the material only: saved inside its record

  auto* box = Add<BoxSceneItem>(*root, boxFactory, "Crate");
  box->SetMaterial(material);
  auto* light = Add<Light>(*root, lightFactory, "Sun");
  light->SetLightType(Light::Directional);
  light->SetPosition({0, 10, 0});
  light->SetDiffuse({1, 0.9f, 0.8f, 1});
  Add<LightModel>(*root, modelFactory, "Model")->SetRGBAIntensity({0.1f, 0.1f, 0.1f, 1});
  auto* state = Add<StateAttribute>(*root, stateFactory, "NoCulling");
  state->SetStateType(StateAttribute::StateType::CULLING);
  state->SetStateValue(StateAttribute::StateValue::DISABLED);
  Add<BlendFunction>(*root, blendFactory, "Additive")->SetDestinationFactor(BlendFunction::One);
  Add<DepthFunction>(*root, depthFactory, "Depth")->SetFunction(3);
  Add<CullFace>(*root, cullFactory, "Front")->SetFace(0);
  Add<PolygonMode>(*root, polygonFactory, "Wire")->SetMode(1);
  Add<ShadeModel>(*root, shadeFactory, "Flat")->SetModel(0);
  Add<ClearColor>(*root, clearFactory, "Sky")->SetColor({0.3f, 0.5f, 0.8f, 1});

  SDK& sdk = SDK::GetInstance();
  ASSERT_TRUE(sdk.Save(*root, first));
  camera->Deactivate();
  RCPtr<SceneItem> loaded(sdk.Load(first));
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(sdk.Save(*loaded, second));
  const std::vector<char> a = FileBytes(first), b = FileBytes(second);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b) << "saving the loaded scene changed the file";

  auto* eye = Child<Camera>(*loaded, "Eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_TRUE(VectorsNear(eye->GetPosition(), {1, 2, 3}));
  EXPECT_TRUE(VectorsNear(eye->GetLookAt(), {0, 0, -4}));
  EXPECT_FLOAT_EQ(eye->GetFieldOfView(), 55.0f);
  EXPECT_FLOAT_EQ(eye->GetNearClipPlane(), 0.25f);
  EXPECT_TRUE(eye->GetPickingEnabled());
  EXPECT_EQ(CameraManager::GetInstance().GetActiveCamera(), eye) << "the saved active camera is active again";
  auto* loadedWalker = Child<FirstPersonCamera>(*loaded, "Walker");
  ASSERT_NE(loadedWalker, nullptr);
  EXPECT_FLOAT_EQ(loadedWalker->GetSpeed(), 3.5f);
  EXPECT_FLOAT_EQ(loadedWalker->GetPixelsPerRadianOfRotation(), 150.0f);

  auto* glass = Child<Material>(*loaded, "Glass");
  ASSERT_NE(glass, nullptr);
  EXPECT_NE(glass, material);
  EXPECT_TRUE(glass->GetIsTransparent());
  EXPECT_EQ(glass->GetDiffuseTextureName(), "glass.png");
  auto* tint = Child<Color>(*glass, "Tint");
  ASSERT_NE(tint, nullptr);
  EXPECT_TRUE(VectorsNear(tint->GetColor(), {0.2f, 0.6f, 0.9f}));
  ASSERT_NE(glass->GetShader(), nullptr) << "a shader held only by its material was lost";
  EXPECT_NE(glass->GetShader(), shader);
  EXPECT_EQ(glass->GetShader()->GetFragmentShader(), "fragment text");
  auto* crate = Child<BoxSceneItem>(*loaded, "Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetMaterial(), glass) << "the box points at the material of the other scene";

  auto* sun = Child<Light>(*loaded, "Sun");
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->GetLightType(), Light::Directional);
  EXPECT_TRUE(VectorsNear(sun->GetPosition(), {0, 10, 0}));
  EXPECT_EQ(sun->GetDiffuse(), Vector4(1, 0.9f, 0.8f, 1));
  EXPECT_EQ(Child<LightModel>(*loaded, "Model")->GetRGBAIntensity(), Vector4(0.1f, 0.1f, 0.1f, 1));
  auto* noCulling = Child<StateAttribute>(*loaded, "NoCulling");
  EXPECT_EQ(noCulling->GetStateType(), StateAttribute::StateType::CULLING);
  EXPECT_EQ(noCulling->GetStateValue(), StateAttribute::StateValue::DISABLED);
  EXPECT_EQ(Child<BlendFunction>(*loaded, "Additive")->GetDestinationFactor(), BlendFunction::One);
  EXPECT_EQ(Child<DepthFunction>(*loaded, "Depth")->GetFunction(), 3);
  EXPECT_EQ(Child<CullFace>(*loaded, "Front")->GetFace(), 0);
  EXPECT_EQ(Child<PolygonMode>(*loaded, "Wire")->GetMode(), 1);
  EXPECT_EQ(Child<ShadeModel>(*loaded, "Flat")->GetModel(), 0);
  EXPECT_EQ(Child<ClearColor>(*loaded, "Sky")->GetColor(), Vector4(0.3f, 0.5f, 0.8f, 1));
}

TEST_F(LookSceneFile, AShaderInTheTreeIsReferencedNotCopied) {
  RCPtr<Group> root = Make<Group>(groupFactory);
  auto* shader = Add<SimpleShader>(*root, shaderFactory, "Shared");
  shader->SetFragmentShader("shared text");
  auto* a = Add<Material>(*root, materialFactory, "A");
  auto* b = Add<Material>(*root, materialFactory, "B");
  a->SetShader(shader);
  b->SetShader(shader);

  SDK& sdk = SDK::GetInstance();
  ASSERT_TRUE(sdk.Save(*root, first));
  RCPtr<SceneItem> loaded(sdk.Load(first));
  auto* loadedShader = Child<SimpleShader>(*loaded, "Shared");
  ASSERT_NE(loadedShader, nullptr);
  EXPECT_EQ(Child<Material>(*loaded, "A")->GetShader(), loadedShader);
  EXPECT_EQ(Child<Material>(*loaded, "B")->GetShader(), loadedShader);
  ASSERT_TRUE(sdk.Save(*loaded, second));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_F(LookSceneFile, AShaderOfTheLiveSceneOutsideTheFileIsFoundById) {
  RCPtr<Group> library = Make<Group>(groupFactory);
  auto* shader = Add<SimpleShader>(*library, shaderFactory, "Library shader");
  RCPtr<Group> root = Make<Group>(groupFactory);
  Add<Material>(*root, materialFactory, "User")->SetShader(shader);

  SDK& sdk = SDK::GetInstance();
  ASSERT_TRUE(sdk.Save(*root, first));
  RCPtr<SceneItem> loaded(sdk.Load(first));
  EXPECT_EQ(Child<Material>(*loaded, "User")->GetShader(), shader);
}

// An enumeration field holding a value outside its enumeration stops the
// load and names the field; the state attribute's fields have a fixed int
// type, keep any value, and the renderer gives the others its default.
TEST_F(LookSceneFile, EnumerationFieldsOutsideTheirRangeAreRefusedByName) {
  struct Case {
    const char* what;
    AbstractSceneItemFactory& factory;
    std::function<void(SceneItem&, int)> set;  // to one of two valid values
    int32_t stored;
    std::string message;  // empty: loads and keeps the value
    std::function<int(SceneItem&)> get;
  };
  const Case cases[] = {
      {"light type 13", lightFactory,
       [](SceneItem& i, int v) { static_cast<Light&>(i).SetLightType(static_cast<Light::LightType>(v)); }, 13,
       "Light 7: light type 13 is not one of 0 to 2", nullptr},
      {"light type -1", lightFactory,
       [](SceneItem& i, int v) { static_cast<Light&>(i).SetLightType(static_cast<Light::LightType>(v)); }, -1,
       "Light 7: light type -1 is not one of 0 to 2", nullptr},
      {"picking type 2", cameraFactory,
       [](SceneItem& i, int v) { static_cast<Camera&>(i).SetPickingType(static_cast<Picker::Type>(v)); }, 2,
       "Camera 7: picking type 2 is not one of 0 to 1", nullptr},
      {"source factor 11", blendFactory,
       [](SceneItem& i, int v) {
         static_cast<BlendFunction&>(i).SetSourceFactor(static_cast<BlendFunction::Factor>(v));
       },
       11, "BlendFunction 7: source factor 11 is not one of 0 to 10", nullptr},
      {"destination factor 1000", blendFactory,
       [](SceneItem& i, int v) {
         static_cast<BlendFunction&>(i).SetDestinationFactor(static_cast<BlendFunction::Factor>(v));
       },
       1000, "BlendFunction 7: destination factor 1000 is not one of 0 to 10", nullptr},
      {"state type 42", stateFactory,
       [](SceneItem& i, int v) {
         static_cast<StateAttribute&>(i).SetStateType(static_cast<StateAttribute::StateType>(v + 1));
       },
       42, "", [](SceneItem& i) { return static_cast<int>(static_cast<StateAttribute&>(i).GetStateType()); }},
  };
  SDK& sdk = SDK::GetInstance();
  for (const Case& c : cases) {
    RCPtr<SceneItem> item(c.factory.Create());
    item->EnsureMaps();
    c.set(*item, 0);
    ASSERT_TRUE(sdk.Save(*item, first));
    std::vector<char> bytes = FileBytes(first);
    c.set(*item, 1);
    ASSERT_TRUE(sdk.Save(*item, second));
    const std::vector<char> other = FileBytes(second);
    size_t at = 0;
    while (at < bytes.size() && bytes[at] == other[at]) ++at;
    ASSERT_LT(at + 4, bytes.size()) << c.what;
    // The item's id is 7 in the file, so the message does not depend on the run.
    const size_t idAt = 8 + 4 + 4 + item->GetCLSID().size() + 8;
    const int32_t id = 7;
    std::memcpy(&bytes[idAt], &id, 4);
    std::memcpy(&bytes[at], &c.stored, 4);
    {
      std::ofstream out(first, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
      RCPtr<SceneItem> loaded(sdk.Load(first));
      EXPECT_TRUE(c.message.empty()) << c.what << ": loaded";
      if (c.get) {
        EXPECT_EQ(c.get(*loaded), c.stored) << c.what;
      }
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(), c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace morvex
