#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <morvex/BlendFunction.h>
#include <morvex/ClearColor.h>
#include <morvex/Color.h>
#include <morvex/CullFace.h>
#include <morvex/DepthFunction.h>
#include <morvex/Light.h>
#include <morvex/LightModel.h>
#include <morvex/PolygonMode.h>
#include <morvex/SDK.h>
#include <morvex/ShadeModel.h>
#include <morvex/Slot.h>
#include <morvex/StateAttribute.h>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;
using looktest::VectorsNear;

SceneItemFactory<Light> lightFactory(SceneItemType::Light, "{LIGHT-TEST}", "Light", "Core", 2);
SceneItemFactory<StateAttribute> stateFactory(SceneItemType::StateAttribute, "{STATE-TEST}", "StateAttribute", "Core",
                                              0);
SceneItemFactory<BlendFunction> blendFactory(SceneItemType::BlendFunction, "{BLEND-TEST}", "BlendFunction", "Core", 0);
SceneItemFactory<DepthFunction> depthFactory(SceneItemType::DepthFunction, "{DEPTH-TEST}", "DepthFunction", "Core", 0);
SceneItemFactory<CullFace> cullFactory(SceneItemType::CullFace, "{CULL-TEST}", "CullFace", "Core", 0);
SceneItemFactory<PolygonMode> polygonFactory(SceneItemType::PolygonMode, "{POLYGON-TEST}", "PolygonMode", "Core", 0);
SceneItemFactory<ShadeModel> shadeFactory(SceneItemType::ShadeModel, "{SHADE-TEST}", "ShadeModel", "Core", 0);
SceneItemFactory<Color> colourFactory(SceneItemType::Color, "{COLOUR-TEST}", "Color", "Core", 0);
SceneItemFactory<ClearColor> clearFactory(SceneItemType::ClearColor, "{CLEAR-TEST}", "ClearColor", "Core", 0);
SceneItemFactory<LightModel> modelFactory(SceneItemType::LightModel, "{MODEL-TEST}", "LightModel", "Core", 0);

// The SDK's renderer for one test; the null renderer again afterwards.
class WithSdkRenderer : public ::testing::Test {
 protected:
  void SetUp() override { SDK::GetInstance().SetRenderer(&renderer); }
  void TearDown() override { SDK::GetInstance().SetRenderer(nullptr); }
  RecordingRenderer renderer;
};

TEST_F(WithSdkRenderer, TheRendererHearsOfEachLightBornAndDying) {
  {
    auto light = Make<Light>(lightFactory);
    EXPECT_EQ(renderer.Count("OnCreated(Light)"), 1);
    EXPECT_EQ(renderer.Count("OnAboutToDestroy(Light)"), 0);
  }
  EXPECT_EQ(renderer.Count("OnAboutToDestroy(Light)"), 1);
  auto* loose = static_cast<Light*>(lightFactory.Create());
  delete loose;
  EXPECT_EQ(renderer.Count("OnCreated(Light)"), 2);
  EXPECT_EQ(renderer.Count("OnAboutToDestroy(Light)"), 2);
}

TEST_F(WithSdkRenderer, RenderingALightAppliesItWithoutAMaterial) {
  auto light = Make<Light>(lightFactory);
  EXPECT_EQ(light->GetLightId(), -1);
  EXPECT_FALSE(light->GetApplyMaterial());
  renderer.Reset();
  light->Render(0.0, renderer);
  EXPECT_EQ(renderer.Count("Render(Light)"), 1);
  EXPECT_EQ(renderer.Count("PushMaterial"), 0);
  EXPECT_EQ(renderer.MatrixDepth(), 0);
}

TEST(LightPosition, ThePositionAndTheItemsTransformMoveTogether) {
  auto light = Make<Light>(lightFactory);
  std::vector<Vector3> heard;
  struct Listener {
    std::vector<Vector3>* heard;
    void Hear(const Vector3& p) { heard->push_back(p); }
  } listener{&heard};
  TypedSceneItemSlot<const Vector3&> slot(light.get(), "Hear", Delegate1<const Vector3&>(&listener, &Listener::Hear),
                                          false);
  light->positionChanged_.Connect(&slot);

  light->SetPosition({1, 2, 3});
  EXPECT_TRUE(VectorsNear(light->GetTransformPosition(), {1, 2, 3}));
  light->SetTransformPosition({4, 5, 6});  // an editor move
  EXPECT_TRUE(VectorsNear(light->GetPosition(), {4, 5, 6}));
  ASSERT_EQ(heard.size(), 2u) << "one notice per move";
  EXPECT_TRUE(VectorsNear(heard[0], {1, 2, 3}));
  EXPECT_TRUE(VectorsNear(heard[1], {4, 5, 6}));
  light->positionChanged_.Disconnect(&slot);
}

TEST(LightProperties, EveryLightSettingIsReachableByName) {
  auto light = Make<Light>(lightFactory);
  EXPECT_TRUE(light->SetPropertyValueByName("On", false));
  EXPECT_FALSE(light->GetOn());
  light->ToggleOnOff();
  EXPECT_TRUE(light->GetOn());
  EXPECT_TRUE(light->SetPropertyValueByName("LightType", 2));
  EXPECT_EQ(light->GetLightType(), Light::Spotlight);
  EXPECT_TRUE(light->SetPropertyValueByName("Diffuse", Vector4(0.1f, 0.2f, 0.3f, 1)));
  EXPECT_EQ(light->GetDiffuse(), Vector4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_TRUE(light->SetPropertyValueByName("SpotlightCutOffAngle", 30.0f));
  EXPECT_FLOAT_EQ(light->GetSpotlightCutOffAngle(), 30.0f);
  EXPECT_TRUE(light->SetPropertyValueByName("SeperateSpecularColour", true));
  EXPECT_TRUE(light->SeperateSpecularColour());
  light->InvokeVoidSlot("ToggleOnOff(void)");
  EXPECT_FALSE(light->GetOn());
  EXPECT_EQ(CastSceneItemToLight(light.get()), light.get());
}

// Each render-state item calls the one renderer setter that applies it.
TEST(RenderStateItems, EachItemCallsItsRendererSetter) {
  struct Case {
    const char* call;
    std::function<RCPtr<SceneItem>()> make;
  };
  auto of = [](AbstractSceneItemFactory& f) { return [&f] { return Make<SceneItem>(f); }; };
  const Case cases[] = {
      {"SetStateAttribute", of(stateFactory)},  {"SetBlendFunction", of(blendFactory)},
      {"SetDepthFunction", of(depthFactory)},   {"SetCullFace", of(cullFactory)},
      {"SetPolygonMode", of(polygonFactory)},   {"SetShadeModel", of(shadeFactory)},
      {"SetColor(vec3)", of(colourFactory)},    {"SetClearColor", of(clearFactory)},
      {"Render(LightModel)", of(modelFactory)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    RCPtr<SceneItem> item = c.make();
    RecordingRenderer renderer;
    item->Render(0.0, renderer);
    EXPECT_EQ(renderer.calls, std::vector<std::string>{c.call});
  }
}

TEST(RenderStateItems, DefaultsMatchTheRenderersStartingState) {
  EXPECT_EQ(Make<DepthFunction>(depthFactory)->GetFunction(), 2);  // less
  EXPECT_EQ(Make<CullFace>(cullFactory)->GetFace(), 1);            // back
  auto fill = Make<PolygonMode>(polygonFactory);
  EXPECT_EQ(fill->GetFace(), 2);
  EXPECT_EQ(fill->GetMode(), 2);
  EXPECT_EQ(Make<ShadeModel>(shadeFactory)->GetModel(), 1);  // smooth
  auto alpha = Make<BlendFunction>(blendFactory);
  EXPECT_EQ(alpha->GetSourceFactor(), BlendFunction::SourceAlpha);
  EXPECT_EQ(alpha->GetDestinationFactor(), BlendFunction::OneMinusSourceAlpha);

  // The factor property lists every factor by name.
  auto* factor = dynamic_cast<AbstractEnumProperty*>(alpha->GetPropertyByName("SourceFactor"));
  ASSERT_NE(factor, nullptr);
  AbstractEnumProperty::ENUM_NAME_VALUES names;
  factor->GetEnumNamesAndValues(names);
  EXPECT_EQ(names.size(), 11u);
  EXPECT_EQ(names["SourceAlphaSaturate"], 10);
  factor->SetValue(1);
  EXPECT_EQ(alpha->GetSourceFactor(), BlendFunction::One);
}

TEST(RenderStateItems, ColourIsPutBackToWhiteAfterwards) {
  auto red = Make<Color>(colourFactory);
  red->SetColor({1, 0, 0});
  struct ColourRenderer : RecordingRenderer {
    std::vector<Vector3> colours;
    void SetColor(const Vector3& c) override { colours.push_back(c); }
  } renderer;
  red->Render(0.0, renderer);
  red->ResetRendererState(renderer);
  ASSERT_EQ(renderer.colours.size(), 2u);
  EXPECT_EQ(renderer.colours[0], Vector3(1, 0, 0));
  EXPECT_EQ(renderer.colours[1], Vector3(1, 1, 1));
}

}  // namespace
}  // namespace morvex
