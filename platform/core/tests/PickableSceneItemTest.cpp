// Pickable items: drawing through the renderer, world matrices, world bounds,
// properties and the saved record.
#include "CoreTest.h"

#include <morvex/Archive.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/Circle.h>
#include <morvex/Material.h>
#include <morvex/MeshInstance.h>
#include <morvex/PickableSceneItemWithVisualMetaphor.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/PrefabricatedScene.h>
#include <morvex/SDK.h>
#include <morvex/SphereSceneItem.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>

#include <RecordingRenderer.h>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ItemRecords.h"

using namespace morvex;

namespace {

using morvex::testing::LoadRecordInto;
using morvex::testing::SaveRecord;

// Draws one line as its geometry, so the order around it shows in the log.
class Marker : public PickableSceneItem {
 public:
  using PickableSceneItem::PickableSceneItem;
  void RenderPickable(double, IRenderer& r, bool) override { r.Render(Vector3(0.0f), Vector3(1.0f)); }
};

template <class T>
SceneItemFactory<T>& FactoryOf(SceneItemType type, const char* clsid, const char* name, uint8_t flags) {
  static SceneItemFactory<T> factory(type, clsid, name, "Core", flags);
  return factory;
}

AbstractSceneItemFactory& MarkerFactory() {
  return FactoryOf<Marker>(SceneItemType::Extension, "{2F6A1C7E-3B5D-4E8F-A0C2-7D9E1B3F5A60}", "Marker",
                           AbstractSceneItemFactory::IsPickableSceneItem);
}
AbstractSceneItemFactory& BoxFactory() {
  return FactoryOf<BoxSceneItem>(SceneItemType::BoxSceneItem, "{0D7C5B1E-6F2A-4C8E-9B3D-5A1E7F2C4B60}", "BoxSceneItem",
                                 AbstractSceneItemFactory::IsPickableSceneItem);
}
AbstractSceneItemFactory& MaterialFactory() {
  return FactoryOf<Material>(SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}", "Material",
                             AbstractSceneItemFactory::IsBranch);
}

AbstractSceneItemFactory& MetaphorFactory() {
  return FactoryOf<PickableSceneItemWithVisualMetaphor>(SceneItemType::Extension,
                                                        "{7B3E5D92-4A1C-4E8F-B6D0-2C9A7E5F1B34}", "Metaphor",
                                                        AbstractSceneItemFactory::IsPickableSceneItem);
}

// Answers every occlusion query as finished with a set number of samples.
class OcclusionRenderer : public RecordingRenderer {
 public:
  int GetOcclusionQueryResult(unsigned int query, QueryType type) const override {
    RecordingRenderer::GetOcclusionQueryResult(query, type);
    return type == QueryResultAvailable ? 1 : samples;
  }
  int samples = 0;
};

class OcclusionTest : public morvex::testing::CoreTest {
 protected:
  void TearDown() override {
    SDK::GetInstance().SetRenderer(nullptr);
    CoreTest::TearDown();
  }
  void EnableOcclusion(bool enable) {
    SDK::SceneSettings settings = SDK::GetInstance().GetSceneSettings();
    settings.enableOcclusion = enable;
    SDK::GetInstance().SetSceneSettings(settings);
  }
};

std::vector<std::string> QueryCalls(const RecordingRenderer& r) {
  std::vector<std::string> out;
  for (const std::string& call : r.calls)
    if (call.find("Occlusion") != std::string::npos) out.push_back(call);
  return out;
}

Transform Moved(const Vector3& position, const Quaternion& orientation = Quaternion(),
                const Vector3& scale = Vector3(1.0f)) {
  return Transform(position, orientation, scale);
}

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
}

}  // namespace

TEST(PickableSceneItem, RenderDrawsInTheWorldMatrixAndAppliesTheMaterialOnlyWhenAsked) {
  RCPtr<Material> material(new Material(MaterialFactory()));
  struct Case {
    const char* name;
    bool visible, applyMaterial, withMaterial;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"material applied",
       true,
       true,
       true,
       {"PushMatrix", "MultiplyMatrix", "PushMaterial", "Render(line)", "PopMaterial", "PopMatrix"}},
      {"the queue applied the material",
       true,
       false,
       true,
       {"PushMatrix", "MultiplyMatrix", "Render(line)", "PopMatrix"}},
      {"no material", true, true, false, {"PushMatrix", "MultiplyMatrix", "Render(line)", "PopMatrix"}},
      {"hidden", false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Marker item(MarkerFactory());
    item.SetTransform(Moved(Vector3(1.0f, 2.0f, 3.0f)));
    item.SetIsVisible(c.visible);
    item.SetApplyMaterial(c.applyMaterial);
    if (c.withMaterial) item.SetMaterial(material.get());
    RecordingRenderer renderer;
    item.Render(0.0, renderer);
    EXPECT_EQ(renderer.calls, c.calls);
    if (!renderer.multipliedMatrices.empty()) ExpectMatrixNear(renderer.multipliedMatrices[0], item.GetWorldMatrix());
  }
}

TEST(PickableSceneItem, OnlyVisibleItemsJoinTheRenderStream) {
  Marker shown(MarkerFactory()), hidden(MarkerFactory());
  hidden.SetIsVisible(false);
  RecordingRenderer renderer;
  shown.RenderEnqueue(0.0, renderer);
  hidden.RenderEnqueue(0.0, renderer);
  EXPECT_EQ(renderer.attached, (std::vector<PickableSceneItem*>{&shown}));
}

TEST(PickableSceneItem, TheMaterialIsHeldByReferenceAndDecidesTransparency) {
  auto* material = new Material(MaterialFactory());
  material->AddRef();
  {
    Marker item(MarkerFactory());
    item.SetMaterial(material);
    EXPECT_EQ(material->ReferenceCount(), 2);
    EXPECT_FALSE(item.GetIsTransparent());
    material->SetIsTransparent(true);
    EXPECT_TRUE(item.GetIsTransparent());
    item.SetMaterial(material);
    EXPECT_EQ(material->ReferenceCount(), 2) << "setting the same material again takes no second reference";
  }
  EXPECT_EQ(material->ReferenceCount(), 1) << "the item's reference goes with it";
  material->Release();
  Marker bare(MarkerFactory());
  EXPECT_FALSE(bare.GetIsTransparent());
}

// The fields a render key is built from must never be stale: after every kind
// of change they are what the item's getters answer, for the items changed
// and for the items that share their material or follow their transform.
TEST(PickableSceneItem, RenderKeyFieldsFollowEveryChangeOfMaterialTransparencyPositionAndVisibility) {
  auto* first = new Material(MaterialFactory());
  first->AddRef();
  RCPtr<Material> second(new Material(MaterialFactory()));
  RCPtr<Material> transparentSource(new Material(MaterialFactory()));
  transparentSource->SetIsTransparent(true);
  Marker parent(MarkerFactory()), item(MarkerFactory()), sharer(MarkerFactory()), loaded(MarkerFactory());
  const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"nothing yet", [] {}},
      {"material set", [&] { item.SetMaterial(first); }},
      {"a second user of the material", [&] { sharer.SetMaterial(first); }},
      {"the material turned transparent", [&] { first->SetIsTransparent(true); }},
      {"the item's material replaced", [&] { item.SetMaterial(second.get()); }},
      {"the old material turned opaque again", [&] { first->SetIsTransparent(false); }},
      {"the material turned transparent by a property",
       [&] { ASSERT_TRUE(second->SetPropertyValueByName("Transparent", true)); }},
      {"the material reset", [&] { second->Init(); }},
      {"the material assigned from a transparent one", [&] { *second = *transparentSource; }},
      {"the material reloaded from another one's record, taking its id",
       [&] {
         RCPtr<Material> other(new Material(MaterialFactory()));
         LoadRecordInto(*second, SaveRecord(*other));
       }},
      {"position set", [&] { item.SetTransformPosition(Vector3(1.0f, 2.0f, 3.0f)); }},
      {"hidden", [&] { item.SetIsVisible(false); }},
      {"hidden and shown again",
       [&] {
         sharer.SetIsVisible(false);
         sharer.SetIsVisible(true);
       }},
      {"whole transform set", [&] { item.SetTransform(Moved(Vector3(-4.0f, 5.0f, 0.5f), quarterTurn)); }},
      {"transform parent set", [&] { item.SetTransformParent(&parent); }},
      {"the parent moved", [&] { parent.SetTransform(Moved(Vector3(10.0f, 0.0f, 0.0f), quarterTurn)); }},
      {"parent transforms ignored", [&] { item.SetIgnoreParentTransforms(true); }},
      {"parent transforms followed again", [&] { item.SetIgnoreParentTransforms(false); }},
      {"assigned from another item", [&] { static_cast<SceneItem&>(sharer) = static_cast<const SceneItem&>(item); }},
      {"loaded from a record", [&] { LoadRecordInto(loaded, SaveRecord(item)); }},
      {"shown again", [&] { item.SetIsVisible(true); }},
      {"loaded from a record of a hidden item",
       [&] {
         parent.SetIsVisible(false);
         LoadRecordInto(item, SaveRecord(parent));
         parent.SetIsVisible(true);
       }},
      {"material cleared", [&] { item.SetMaterial(nullptr); }},
      {"a shared material destroyed while in use",
       [&] {
         loaded.SetMaterial(first);
         sharer.SetMaterial(first);
         first->Destroy();
       }},
  };
  for (const auto& c : changes) {
    c.apply();
    for (const Marker* each : {&parent, &item, &sharer, &loaded}) {
      const PickableSceneItem::RenderKeyFields& fields = each->GetRenderKeyFields();
      const Material* material = each->GetMaterial();
      const uint32_t expected = !material                      ? 0u
                                : material->GetIsTransparent() ? PickableSceneItem::RenderKeyFields::TransparentMaterial
                                                               : static_cast<uint32_t>(material->GetId());
      EXPECT_EQ(fields.material, expected) << c.change;
      EXPECT_EQ(fields.visible != 0, each->GetIsVisible()) << c.change;
      EXPECT_EQ(fields.worldPosition, Vector3(each->GetWorldMatrix()[3])) << c.change;
    }
  }
  EXPECT_EQ(item.GetMaterial(), nullptr);
  EXPECT_EQ(sharer.GetMaterial(), nullptr) << "a destroyed material is not left behind in its users";
  EXPECT_EQ(loaded.GetMaterial(), nullptr);
  EXPECT_NE(item.GetRenderKeyFields().worldPosition, Vector3(0.0f)) << "the steps did move the item";
}

TEST(PickableSceneItem, WorldMatricesFollowTheTransformParent) {
  Marker parent(MarkerFactory());
  auto child = std::make_unique<Marker>(MarkerFactory());
  const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
  parent.SetTransform(Moved(Vector3(10.0f, 0.0f, 0.0f), quarterTurn));
  child->SetTransformPosition(Vector3(0.0f, 0.0f, 1.0f));
  child->SetTransformParent(&parent);
  EXPECT_EQ(child->GetParentPickable(), &parent);

  ExpectMatrixNear(child->GetWorldMatrix(), parent.GetWorldMatrix() * Transform::ToMatrix4(child->GetTransform()));
  ExpectMatrixNear(child->GetWorldMatrixInverse(), glm::inverse(child->GetWorldMatrix()));
  EXPECT_NEAR(child->GetSquaredDistanceFromPoint(Vector3(11.0f, 0.0f, 0.0f)), 0.0f, 1e-5f)
      << "the child's (0, 0, 1) turned a quarter about Y lies at (11, 0, 0)";

  parent.SetTransformPosition(Vector3(20.0f, 0.0f, 0.0f));
  EXPECT_NEAR(child->GetDistanceFromPoint(Vector3(21.0f, 0.0f, 0.0f)), 0.0f, 1e-5f)
      << "moving the parent moves the child";

  child->SetIgnoreParentTransforms(true);
  ExpectMatrixNear(child->GetWorldMatrix(), Transform::ToMatrix4(child->GetTransform()));
  child->SetIgnoreParentTransforms(false);

  EXPECT_THROW(parent.SetTransformParent(child.get()), Exception) << "a cycle of transform parents";
  EXPECT_THROW(parent.SetTransformParent(&parent), Exception);
  EXPECT_EQ(parent.GetParentPickable(), nullptr);

  {
    Marker dying(MarkerFactory());
    dying.SetTransformPosition(Vector3(5.0f, 0.0f, 0.0f));
    child->SetParentPickable(&dying);
    EXPECT_NEAR(child->GetSquaredDistanceFromPoint(Vector3(5.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
  }
  EXPECT_EQ(child->GetParentPickable(), nullptr) << "a destroyed parent must not be left behind";
  ExpectMatrixNear(child->GetWorldMatrix(), Transform::ToMatrix4(child->GetTransform()));
}

// The inverse is made when asked for; it must follow every change before that,
// the item's own and its transform parent's.
TEST(PickableSceneItem, TheInverseWorldMatrixFollowsChangesNobodyAskedAbout) {
  Marker parent(MarkerFactory());
  Marker child(MarkerFactory());
  const Matrix4& inverse = child.GetWorldMatrixInverse();
  EXPECT_EQ(inverse, Matrix4(1.0f));
  child.SetTransformPosition(Vector3(1.0f, 2.0f, 3.0f));
  child.SetTransformScale(Vector3(2.0f, 4.0f, 0.5f));
  EXPECT_EQ(child.GetWorldMatrixInverse(), glm::inverse(child.GetWorldMatrix()));
  child.SetTransformParent(&parent);
  parent.SetTransformOrientation(glm::angleAxis(0.5f, Vector3(0.0f, 0.0f, 1.0f)));
  parent.SetTransformPosition(Vector3(-4.0f, 0.0f, 9.0f));
  const Marker& constChild = child;
  EXPECT_EQ(constChild.GetWorldMatrixInverse(), glm::inverse(child.GetWorldMatrix()));
  ExpectMatrixNear(child.GetWorldMatrixInverse() * child.GetWorldMatrix(), Matrix4(1.0f));
  child.SetIgnoreParentTransforms(true);
  EXPECT_EQ(child.GetWorldMatrixInverse(), glm::inverse(Transform::ToMatrix4(child.GetTransform())));
}

TEST(PickableSceneItem, WorldBoundsEncloseTheTransformedBounds) {
  BoxSceneItem box(BoxFactory());
  const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
  box.SetTransform(Moved(Vector3(10.0f, 0.0f, 0.0f), quarterTurn, Vector3(4.0f, 1.0f, 1.0f)));
  BoundedObject* world = box.GetBoundedObjectInWorld();
  ASSERT_NE(world, nullptr);
  const Vector3 min = world->GetBoundingBox().GetMin(), max = world->GetBoundingBox().GetMax();
  // The box's x extent of 4 now runs along z.
  EXPECT_NEAR(min.x, 9.5f, 1e-5f);
  EXPECT_NEAR(max.x, 10.5f, 1e-5f);
  EXPECT_NEAR(min.z, -2.0f, 1e-5f);
  EXPECT_NEAR(max.z, 2.0f, 1e-5f);
  EXPECT_NEAR(world->GetBoundingSphere().Center().x, 10.0f, 1e-5f);
  EXPECT_NEAR(world->GetBoundingSphere().Radius(), 4.0f * box.GetBoundedObject()->GetBoundingSphere().Radius(), 1e-4f);

  Marker noBounds(MarkerFactory());
  EXPECT_EQ(noBounds.GetBoundedObjectInWorld(), nullptr);
}

TEST(PickableSceneItem, PropertiesReachTheTransformMaterialAndFlags) {
  Marker item(MarkerFactory());
  struct Expected {
    const char* name;
    AbstractProperty::Type type;
  };
  for (const Expected& e :
       {Expected{"Name", AbstractProperty::STRING}, Expected{"Transform", AbstractProperty::TRANSFORM},
        Expected{"Material", AbstractProperty::SCENE_ITEM_DERIVED}, Expected{"Visible", AbstractProperty::BOOL},
        Expected{"Pickable", AbstractProperty::BOOL}}) {
    AbstractProperty* property = item.GetPropertyByName(e.name);
    ASSERT_NE(property, nullptr) << e.name;
    EXPECT_EQ(property->GetType(), e.type) << e.name;
  }

  ASSERT_TRUE(item.SetPropertyValueByName("Transform", Moved(Vector3(0.0f, 7.0f, 0.0f))));
  EXPECT_EQ(item.GetTransformPosition(), Vector3(0.0f, 7.0f, 0.0f));
  EXPECT_NEAR(item.GetSquaredDistanceFromPoint(Vector3(0.0f, 7.0f, 0.0f)), 0.0f, 1e-6f) << "world matrix updated";

  RCPtr<Material> material(new Material(MaterialFactory()));
  ASSERT_TRUE(item.SetPropertyValueByName("Material", static_cast<SceneItem*>(material.get())));
  EXPECT_EQ(item.GetMaterial(), material.get());
  Marker notAMaterial(MarkerFactory());
  item.SetPropertyValueByName("Material", static_cast<SceneItem*>(&notAMaterial));
  EXPECT_EQ(item.GetMaterial(), material.get()) << "an item that is not a material is ignored";
  item.SetPropertyValueByName("Material", static_cast<SceneItem*>(nullptr));
  EXPECT_EQ(item.GetMaterial(), nullptr);

  ASSERT_TRUE(item.SetPropertyValueByName("Visible", false));
  ASSERT_TRUE(item.SetPropertyValueByName("Pickable", false));
  EXPECT_FALSE(item.GetIsVisible());
  EXPECT_FALSE(item.GetIsPickable());
}

TEST(PickableSceneItem, TheRecordKeepsTransformMaterialAndFlagsAndSavesAgainByteForByte) {
  RCPtr<Material> material(new Material(MaterialFactory()));
  BoxSceneItem original(BoxFactory());
  original.SetInstanceName("Crate");
  original.SetTransform(Moved(Vector3(1.5f, -2.0f, 3.25f), glm::angleAxis(0.5f, glm::normalize(Vector3(1, 2, 3))),
                              Vector3(2.0f, 3.0f, 4.0f)));
  original.SetMaterial(material.get());
  original.SetIsVisible(false);
  original.SetShowBoundingBox(true);
  original.SetIgnoreParentTransforms(true);
  original.SetIsOccluder(true);
  original.Init(Vector3(-1.0f, -2.0f, -3.0f), Vector3(1.0f, 2.0f, 3.0f));
  const std::vector<unsigned char> saved = SaveRecord(original);

  BoxSceneItem loaded(BoxFactory());
  LoadRecordInto(loaded, saved);
  EXPECT_EQ(loaded.GetInstanceName(), "Crate");
  EXPECT_EQ(loaded.GetTransformPosition(), original.GetTransformPosition());
  EXPECT_EQ(loaded.GetTransformOrientation(), original.GetTransformOrientation());
  EXPECT_EQ(loaded.GetTransformScale(), original.GetTransformScale());
  ExpectMatrixNear(loaded.GetWorldMatrix(), original.GetWorldMatrix());
  EXPECT_EQ(loaded.GetMaterial(), material.get()) << "the saved material id names a live material";
  EXPECT_FALSE(loaded.GetIsVisible());
  EXPECT_TRUE(loaded.GetIsPickable());
  EXPECT_TRUE(loaded.GetShowBoundingBox());
  EXPECT_FALSE(loaded.GetShowBoundingSphere());
  EXPECT_TRUE(loaded.GetIgnoreParentTransforms());
  EXPECT_TRUE(loaded.GetIsOccluder());
  EXPECT_EQ(loaded.GetMin(), Vector3(-1.0f, -2.0f, -3.0f));
  EXPECT_EQ(loaded.GetMax(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(loaded.GetBoundedObject()->GetBoundingBox().GetMax(), Vector3(1.0f, 2.0f, 3.0f));

  EXPECT_EQ(SaveRecord(loaded), saved);
}

TEST(PickableSceneItem, AssignmentCopiesThePickablePartButNotTheTransformParent) {
  RCPtr<Material> material(new Material(MaterialFactory()));
  Marker parent(MarkerFactory()), source(MarkerFactory()), target(MarkerFactory());
  source.SetInstanceName("Source");
  source.SetTransformPosition(Vector3(3.0f, 0.0f, 0.0f));
  source.SetMaterial(material.get());
  source.SetIsPickable(false);
  source.SetTransformParent(&parent);
  static_cast<SceneItem&>(target) = static_cast<const SceneItem&>(source);
  EXPECT_EQ(target.GetInstanceName(), "Source");
  EXPECT_EQ(target.GetTransformPosition(), Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(target.GetMaterial(), material.get());
  EXPECT_FALSE(target.GetIsPickable());
  EXPECT_EQ(target.GetParentPickable(), nullptr);
}

TEST(PickableSceneItem, AVisualShowsWhereItsOwnerIs) {
  auto* visual =
      new SphereSceneItem(FactoryOf<SphereSceneItem>(SceneItemType::Sphere, "{1A2B3C4D-5E6F-4A7B-8C9D-0E1F2A3B4C5D}",
                                                     "Sphere", AbstractSceneItemFactory::IsPickableSceneItem));
  visual->AddRef();
  visual->SetTransformPosition(Vector3(100.0f, 0.0f, 0.0f));
  {
    PickableSceneItemWithVisualMetaphor owner(MetaphorFactory());
    EXPECT_EQ(owner.GetBoundedObject(), nullptr);
    owner.SetVisual(visual);
    EXPECT_EQ(visual->ReferenceCount(), 2);
    EXPECT_EQ(owner.GetBoundedObject(), visual->GetBoundedObject());
    owner.SetTransformPosition(Vector3(0.0f, 3.0f, 0.0f));

    RecordingRenderer renderer;
    owner.Render(0.0, renderer);
    ASSERT_EQ(renderer.multipliedMatrices.size(), 1u) << "only the owner's matrix, not the visual's";
    EXPECT_EQ(renderer.multipliedMatrices[0], owner.GetWorldMatrix());
    EXPECT_EQ(renderer.Count("VertexBuffer.Render(indices)"), 1) << "the visual's mesh is drawn";

    PickableSceneItemWithVisualMetaphor copy(MetaphorFactory());
    copy = owner;
    EXPECT_EQ(copy.GetVisual(), nullptr) << "the visual stays its owner's";
    EXPECT_EQ(copy.GetTransformPosition(), Vector3(0.0f, 3.0f, 0.0f));
  }
  EXPECT_EQ(visual->ReferenceCount(), 1);
  visual->Release();
}

TEST_F(OcclusionTest, AnOccluderQueriesEachFrameAndReadsThePreviousAnswer) {
  struct Case {
    const char* name;
    bool enabled, occluder;
    int samples;
    bool occluded;
    std::vector<std::string> firstFrame, secondFrame;
  };
  const std::vector<std::string> first = {"CreateOcclusionQuery", "BeginOcclusionQuery", "EndOcclusionQuery"};
  const std::vector<std::string> second = {"GetOcclusionQueryResult", "GetOcclusionQueryResult", "BeginOcclusionQuery",
                                           "EndOcclusionQuery"};
  const std::vector<Case> cases = {
      {"hidden behind others", true, true, 0, true, first, second},
      {"seen", true, true, 12, false, first, second},
      {"occlusion switched off", false, true, 0, false, {}, {}},
      {"not an occluder", true, false, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnableOcclusion(c.enabled);
    OcclusionRenderer renderer;
    renderer.samples = c.samples;
    Marker item(MarkerFactory());
    item.SetIsOccluder(c.occluder);
    item.Render(0.0, renderer);
    EXPECT_EQ(QueryCalls(renderer), c.firstFrame);
    EXPECT_FALSE(item.GetIsOccluded()) << "no answer before a query has run";
    renderer.Reset();
    item.Render(0.0, renderer);
    EXPECT_EQ(QueryCalls(renderer), c.secondFrame);
    EXPECT_EQ(item.GetIsOccluded(), c.occluded);
    EXPECT_EQ(item.GetOcclusionQuerySampleCount(), c.occluder && c.enabled ? c.samples : 0);
    item.SetIsOccluder(false);
    EXPECT_FALSE(item.GetIsOccluded());
  }
}

TEST_F(OcclusionTest, AQueryIsDestroyedWithItsItemOnlyByTheRendererThatMadeIt) {
  EnableOcclusion(true);
  OcclusionRenderer current, other;
  SDK::GetInstance().SetRenderer(&current);
  {
    Marker item(MarkerFactory());
    item.SetIsOccluder(true);
    item.Render(0.0, current);
  }
  EXPECT_EQ(current.Count("DestroyOcclusionQuery"), 1);
  {
    Marker item(MarkerFactory());
    item.SetIsOccluder(true);
    item.Render(0.0, other);
  }
  EXPECT_EQ(other.Count("DestroyOcclusionQuery"), 0) << "a renderer that is not the SDK's may be gone already";
}

TEST(PickableSceneItem, CoreCastsAnswerNullForAnotherClass) {
  Marker marker(MarkerFactory());
  BoxSceneItem box(BoxFactory());
  EXPECT_EQ(CastSceneItemToBoxSceneItem(&box), &box);
  EXPECT_EQ(CastSceneItemToBoxSceneItem(&marker), nullptr);
  EXPECT_EQ(CastSceneItemToSphereSceneItem(&box), nullptr);
  EXPECT_EQ(CastSceneItemToPlaneSceneItem(&box), nullptr);
  EXPECT_EQ(CastSceneItemToCircle(&box), nullptr);
  EXPECT_EQ(CastSceneItemToMeshInstance(&box), nullptr);
  EXPECT_EQ(CastSceneItemToBoxSceneItem(nullptr), nullptr);
}

TEST(PickableSceneItem, APrefabricatedSceneKeepsItsSceneAndRootInPropertiesAndRecord) {
  auto& factory =
      FactoryOf<PrefabricatedScene>(SceneItemType::PrefabricatedScene, "{4D8A2F61-9C3B-4E7A-A5D1-8B6F0C2E4A93}",
                                    "PrefabricatedScene", AbstractSceneItemFactory::IsPickableSceneItem);
  PrefabricatedScene original(factory);
  ASSERT_TRUE(original.SetPropertyValueByName("Scene", std::string("levels/tower.scene")));
  ASSERT_TRUE(original.SetPropertyValueByName("SceneRoot", std::string("Tower")));
  EXPECT_EQ(original.GetPropertyByName("Scene")->GetType(), AbstractProperty::FILE_PATH);
  EXPECT_EQ(original.GetScene(), "levels/tower.scene");
  EXPECT_EQ(original.GetSceneRoot(), "Tower");
  original.SetTransformPosition(Vector3(0.0f, 1.0f, 0.0f));

  const std::vector<unsigned char> saved = SaveRecord(original);
  PrefabricatedScene loaded(factory);
  LoadRecordInto(loaded, saved);
  EXPECT_EQ(loaded.GetScene(), "levels/tower.scene");
  EXPECT_EQ(loaded.GetSceneRoot(), "Tower");
  EXPECT_EQ(SaveRecord(loaded), saved);
}

TEST(PickableSceneItem, ShownBoundsAreDrawnWithTheItem) {
  struct Case {
    bool box, sphere;
    std::vector<std::string> bounds;
  };
  const std::vector<Case> cases = {
      {false, false, {}},
      {true, false, {"Render(BoundingBox)"}},
      {false, true, {"Render(BoundingSphere)"}},
      {true, true, {"Render(BoundingBox)", "Render(BoundingSphere)"}},
  };
  for (const Case& c : cases) {
    BoxSceneItem item(BoxFactory());
    item.SetShowBoundingBox(c.box);
    item.SetShowBoundingSphere(c.sphere);
    RecordingRenderer renderer;
    item.Render(0.0, renderer);
    std::vector<std::string> bounds;
    std::size_t boundsAt = 0;
    for (std::size_t i = 0; i < renderer.calls.size(); ++i) {
      if (renderer.calls[i].rfind("Render(Bounding", 0) == 0) {
        bounds.push_back(renderer.calls[i]);
        boundsAt = i;
      }
    }
    EXPECT_EQ(bounds, c.bounds);
    if (!bounds.empty()) {
      EXPECT_EQ(renderer.calls[boundsAt + 1], "PopMatrix") << "drawn inside the item's matrix";
    }
  }
}
