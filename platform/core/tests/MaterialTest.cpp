#include <gtest/gtest.h>

#include <morvex/Color.h>
#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/ShaderManager.h>
#include <morvex/SimpleShader.h>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;
using looktest::VectorsNear;

SceneItemFactory<Material> materialFactory(SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}",
                                           "Material", "Core", 1);
SceneItemFactory<Color> colorFactory(SceneItemType::Color, "{COLOR-TEST}", "Color", "Core", 0);
SceneItemFactory<SimpleShader> shaderFactory(SceneItemType::SimpleShader, "{SHADER-TEST}", "SimpleShader", "Core", 1);

Color* StockColour(Material& material) {
  return material.GetChildCount() == 1 ? CastSceneItemToColor(material.GetChildAtIndex(0)) : nullptr;
}

TEST(StockMaterials, EachNumberHasItsColourAndStaysTheSameObject) {
  struct Case {
    int number;
    Vector3 colour;
    bool transparent;
  } cases[] = {{0, {1, 1, 1}, false}, {1, {0.5f, 0.5f, 0.5f}, false}, {2, {0, 0, 0}, false}, {3, {1, 0, 0}, false},
               {4, {0, 1, 0}, false}, {5, {0, 0, 1}, false},          {6, {1, 1, 0}, false}, {7, {1, 1, 1}, true}};
  MaterialManager& manager = MaterialManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Material* stock = manager.GetStockMaterial(c.number);
    EXPECT_NE(stock, nullptr);
    if (stock == nullptr) continue;
    EXPECT_EQ(manager.GetStockMaterial(c.number), stock);
    EXPECT_TRUE(stock->GetIsStockObject());
    EXPECT_EQ(stock->GetIsTransparent(), c.transparent);
    Color* colour = StockColour(*stock);
    EXPECT_NE(colour, nullptr);
    if (colour == nullptr) continue;
    EXPECT_TRUE(VectorsNear(colour->GetColor(), c.colour));
    EXPECT_EQ(manager.ItemWithId(stock->GetId()), stock);
  }
  EXPECT_EQ(manager.GetStockMaterial(-1), nullptr);
  EXPECT_EQ(manager.GetStockMaterial(8), nullptr);
}

TEST(StockMaterials, BalancedReferencesNeverDestroyOne) {
  Material* red = MaterialManager::GetInstance().GetStockMaterial(3);
  red->AddRef();
  red->Release();
  EXPECT_EQ(MaterialManager::GetInstance().GetStockMaterial(3), red);
  EXPECT_EQ(StockColour(*red)->GetColor(), Vector3(1, 0, 0));
}

TEST(MaterialManagerTest, LooksUpLiveMaterialsById) {
  MaterialManager& manager = MaterialManager::GetInstance();
  const int before = manager.Size();
  int id = 0;
  {
    auto material = Make<Material>(materialFactory);
    id = material->GetId();
    EXPECT_EQ(manager.ItemWithId(id), material.get());
    EXPECT_EQ(manager.Size(), before + 1);
    EXPECT_EQ(manager.ItemAtIndex(manager.Size() - 1), material.get());
  }
  EXPECT_EQ(manager.ItemWithId(id), nullptr) << "a destroyed material is still registered";
  EXPECT_EQ(manager.Size(), before);
  EXPECT_EQ(manager.ItemWithId(0), nullptr);
  EXPECT_EQ(manager.ItemAtIndex(-1), nullptr);
  EXPECT_EQ(manager.ItemAtIndex(manager.Size()), nullptr);
}

TEST(MaterialRenderPass, PushesItselfAppliesTextureAndChildrenThenPopsInReverse) {
  auto material = Make<Material>(materialFactory);
  auto colour = Make<Color>(colorFactory);
  colour->SetColor({0.2f, 0.4f, 0.6f});
  material->InsertChildAtIndex(*colour, -1);
  RecordingRenderer renderer;

  material->Render(0.0, renderer);
  material->ResetRendererState(renderer);
  EXPECT_EQ(renderer.calls,
            (std::vector<std::string>{"PushMaterial", "SetColor(vec3)", "SetColor(vec3)", "PopMaterial"}))
      << "no texture is bound without a texture name";
  ASSERT_EQ(renderer.pushedMaterials.size(), 1u);
  EXPECT_EQ(renderer.pushedMaterials[0], material.get());
  ASSERT_EQ(renderer.poppedMaterials.size(), 1u);
  EXPECT_EQ(renderer.poppedMaterials[0], material.get());

  renderer.Reset();
  material->SetDiffuseTextureName("stone.png");
  EXPECT_TRUE(material->HasDiffuseTexture());
  EXPECT_EQ(material->GetDiffuseTexture().GetTextureName(), "stone.png");
  material->Render(0.0, renderer);
  material->ResetRendererState(renderer);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"PushMaterial", "SetTexture(TextureInstance)", "SetColor(vec3)",
                                                      "SetColor(vec3)", "PopMaterial"}));
  EXPECT_FALSE(material->GetVisitChildren()) << "the traversal would apply the children a second time";
}

TEST(MaterialRenderPass, AMaterialKeptInTheSceneIsNotLeftAppliedByTheFrame) {
  SceneItemFactory<Group> groupFactory(SceneItemType::Group, "{GROUP-MATERIAL-TEST}", "Group", "Core", 1);
  auto root = Make<Group>(groupFactory);
  auto* material = static_cast<Material*>(materialFactory.Create());
  root->InsertChildAtIndex(*material, -1);
  RecordingRenderer renderer;
  SDK::GetInstance().SetRenderer(&renderer);
  SDK::GetInstance().Update(*root, 0.0);
  SDK::GetInstance().SetRenderer(nullptr);
  EXPECT_EQ(renderer.Count("PushMaterial"), 1);
  EXPECT_EQ(renderer.Count("PopMaterial"), 1);
}

TEST(MaterialShader, TheMaterialHoldsItsShaderUntilItGoesOrIsReplaced) {
  ShaderManager& shaders = ShaderManager::GetInstance();
  const int before = shaders.Size();
  {
    auto material = Make<Material>(materialFactory);
    auto* shader = static_cast<SimpleShader*>(shaderFactory.Create());
    material->SetShader(shader);
    EXPECT_EQ(shader->ReferenceCount(), 1);
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(shaders.Size(), before + 1);

    auto* other = static_cast<SimpleShader*>(shaderFactory.Create());
    material->SetShader(other);
    EXPECT_EQ(shaders.Size(), before + 1) << "the replaced shader was not released";
    material->SetShader(other);
    EXPECT_EQ(other->ReferenceCount(), 1);
  }
  EXPECT_EQ(shaders.Size(), before) << "the material's shader outlived it";
}

TEST(MaterialRecord, InitAndPropertiesSetTheSameFields) {
  auto material = Make<Material>(materialFactory);
  EXPECT_TRUE(material->SetPropertyValueByName("Transparent", true));
  EXPECT_TRUE(material->GetIsTransparent());
  EXPECT_TRUE(material->SetPropertyValueByName("DiffuseTexture", std::string("grass.png")));
  EXPECT_EQ(material->GetDiffuseTextureName(), "grass.png");
  auto shader = Make<SimpleShader>(shaderFactory);
  EXPECT_TRUE(material->SetPropertyValueByName("Shader", static_cast<SceneItem*>(shader.get())));
  EXPECT_EQ(material->GetShader(), shader.get());

  material->Init();
  EXPECT_FALSE(material->GetIsTransparent());
  EXPECT_FALSE(material->HasDiffuseTexture());
  EXPECT_EQ(material->GetShader(), nullptr);
  EXPECT_EQ(CastSceneItemToMaterial(material.get()), material.get());
  EXPECT_EQ(CastSceneItemToMaterial(shader.get()), nullptr);
}

}  // namespace
}  // namespace morvex
