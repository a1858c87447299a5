// One frame of the SDK with pickable items: the traversal hands them to the
// renderer's stream, the renderer draws them at Flip without the item applying
// its own material, and the post-render callbacks run afterwards in order.
#include "CoreTest.h"

#include <morvex/BoxSceneItem.h>
#include <morvex/Material.h>
#include <morvex/SDK.h>
#include <morvex/SceneRenderer.h>
#include <morvex/SphereSceneItem.h>

#include <RecordingRenderer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace morvex;

namespace {

// Notes its name, the frame time and how far the renderer's log had got.
class NamedCallback : public SceneRenderer::Callback {
 public:
  NamedCallback(const char* name, std::vector<std::string>& log, const RecordingRenderer& renderer)
      : name_(name), log_(log), renderer_(renderer) {}
  ~NamedCallback() override = default;
  void RenderCallback(double time, IRenderer&) override {
    log_.push_back(name_ + " " + std::to_string(static_cast<int>(time)) + " after " +
                   std::to_string(renderer_.calls.size()) + " calls");
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  const RecordingRenderer& renderer_;
};

class PickableFrameTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SDK::GetInstance().SetRenderer(&renderer);
  }
  void TearDown() override {
    SDK::GetInstance().SetRenderer(nullptr);
    CoreTest::TearDown();
  }
  template <class T>
  T* Create(SceneItemType type) {
    T* item = dynamic_cast<T*>(SDK::GetInstance().CreateSceneItem(type));
    EXPECT_NE(item, nullptr);
    return item;
  }
  RecordingRenderer renderer;
};

std::size_t IndexOf(const std::vector<std::string>& calls, const std::string& call, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(calls.begin() + from, calls.end(), call) - calls.begin());
}

}  // namespace

TEST_F(PickableFrameTest, PickablesGoThroughTheStreamAndTheCallbacksFollowInOrder) {
  SceneItem* scene = SDK::GetInstance().CreateSceneItem(SceneItemType::Group);
  ASSERT_NE(scene, nullptr);
  SDK::GetInstance().SetScene(scene);
  auto* box = Create<BoxSceneItem>(SceneItemType::BoxSceneItem);
  auto* hidden = Create<BoxSceneItem>(SceneItemType::BoxSceneItem);
  SceneItem* inner = SDK::GetInstance().CreateSceneItem(SceneItemType::Group);
  auto* sphere = Create<SphereSceneItem>(SceneItemType::Sphere);
  auto* material = Create<Material>(SceneItemType::Material);
  ASSERT_TRUE(box && hidden && inner && sphere && material);
  box->SetTransformPosition(Vector3(1.0f, 0.0f, 0.0f));
  box->SetMaterial(material);
  hidden->SetIsVisible(false);
  sphere->SetTransformPosition(Vector3(0.0f, 0.0f, -5.0f));
  scene->InsertChildAtIndex(*box, -1);
  scene->InsertChildAtIndex(*hidden, -1);
  scene->InsertChildAtIndex(*inner, -1);
  inner->InsertChildAtIndex(*sphere, -1);

  std::vector<std::string> log;
  NamedCallback first("first", log, renderer), second("second", log, renderer);
  SDK::GetInstance().RegisterRendererCallbackPostRender(first);
  SDK::GetInstance().RegisterRendererCallbackPostRender(second);
  SDK::GetInstance().RegisterRendererCallbackPostRender(first);

  SDK::GetInstance().Update(*scene, 40.0);

  EXPECT_EQ(renderer.attached, (std::vector<PickableSceneItem*>{box, sphere})) << "visible pickables, in tree order";
  const std::vector<std::string>& calls = renderer.calls;
  const std::size_t begin = IndexOf(calls, "BeginScene"), flip = IndexOf(calls, "Flip");
  ASSERT_LT(begin, flip);
  ASSERT_LT(flip, calls.size());
  EXPECT_EQ(std::count(calls.begin() + begin, calls.begin() + flip, "AttachToRenderStream"), 2);
  EXPECT_EQ(std::count(calls.begin() + begin, calls.begin() + flip, "PushMatrix"), 0)
      << "pickables are not drawn where the traversal meets them";

  // Drawn by the stream after Flip: each in its own world matrix, each mesh built.
  ASSERT_EQ(renderer.multipliedMatrices.size(), 2u);
  EXPECT_EQ(renderer.multipliedMatrices[0], box->GetWorldMatrix());
  EXPECT_EQ(renderer.multipliedMatrices[1], sphere->GetWorldMatrix());
  EXPECT_EQ(IndexOf(calls, "PushMatrix"), flip + 1);
  EXPECT_EQ(std::count(calls.begin() + flip, calls.end(), "VertexBuffer.Render(indices)"), 2)
      << "both meshes built and drawn";
  EXPECT_EQ(renderer.Count("PushMaterial"), 0) << "the stream applies materials; the item must not apply its own";
  EXPECT_TRUE(box->GetApplyMaterial()) << "material application is restored after the stream's draw";
  EXPECT_EQ(renderer.MatrixDepth(), 0);

  const std::string afterAll = " after " + std::to_string(calls.size()) + " calls";
  EXPECT_EQ(log, (std::vector<std::string>{"first 40" + afterAll, "second 40" + afterAll}));

  renderer.Reset();
  log.clear();
  SDK::GetInstance().UnRegisterRendererCallbackPostRender(first);
  SDK::GetInstance().Update(*scene, 80.0);
  EXPECT_EQ(renderer.attached, (std::vector<PickableSceneItem*>{box, sphere})) << "the stream is refilled every frame";
  EXPECT_EQ(log, (std::vector<std::string>{"second 80 after " + std::to_string(renderer.calls.size()) + " calls"}));
}
