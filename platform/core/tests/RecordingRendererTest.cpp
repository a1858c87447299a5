// The recording renderer that GL-free tests draw through: what it records and what it answers.
#include <morvex/Mesh.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <RecordingRenderer.h>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvex;

namespace {

// Logs its passes into the renderer's call list, with the material flag it saw.
class LoggingItem : public PickableSceneItem {
 public:
  explicit LoggingItem(AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}
  void Render(double, IRenderer& renderer) override { Log(renderer, "Render"); }
  void RenderPost(double, IRenderer& renderer) override { Log(renderer, "RenderPost"); }

 private:
  void Log(IRenderer& renderer, const char* pass) {
    static_cast<RecordingRenderer&>(renderer).calls.push_back(GetInstanceName() + "." + pass +
                                                              (GetApplyMaterial() ? "" : " without material"));
  }
};

SceneItemFactory<LoggingItem> factory(SceneItemType::Extension, "{logging-item}", "LoggingItem", "Tests", 2);

TEST(RecordingRenderer, FlipDrawsWhatWasAttachedInOrder) {
  LoggingItem first(factory), second(factory);
  first.SetInstanceName("first");
  second.SetInstanceName("second");
  RecordingRenderer renderer;
  renderer.SetTime(12.5);
  renderer.AttachToRenderStream(first);
  renderer.AttachToRenderStream(second);
  renderer.Flip();
  const std::vector<std::string> expected = {"SetTime",
                                             "AttachToRenderStream",
                                             "AttachToRenderStream",
                                             "Flip",
                                             "first.Render without material",
                                             "first.RenderPost without material",
                                             "second.Render without material",
                                             "second.RenderPost without material"};
  EXPECT_EQ(expected, renderer.calls);
  EXPECT_EQ((std::vector<PickableSceneItem*>{&first, &second}), renderer.attached);
  EXPECT_TRUE(first.GetApplyMaterial()) << "the flag is restored after drawing";

  renderer.calls.clear();
  renderer.Flip();
  EXPECT_EQ(std::vector<std::string>{"Flip"}, renderer.calls) << "a flip empties the stream";
  EXPECT_EQ(2u, renderer.attached.size()) << "attached keeps the history for the test";
}

TEST(RecordingRenderer, AnswersWithTheValuesSet) {
  RecordingRenderer renderer;
  EXPECT_EQ(Vector3(3, 4, 0.5f), renderer.Unproject(3, 4, 0.5f));
  EXPECT_EQ(Matrix4(1.0f), renderer.GetMatrix(ViewMatrix));
  EXPECT_EQ(0, renderer.GetColorAtScreenLocation(10, 20));

  const Matrix4 view = glm::translate(Matrix4(1.0f), Vector3(0, 0, -5));
  renderer.SetMatrixResult(ViewMatrix, view);
  renderer.SetUnprojectResult(Vector3(7, 8, 9));
  renderer.SetColorAtScreenLocation(10, 20, 0x00ff00);
  EXPECT_EQ(view, renderer.GetMatrix(ViewMatrix));
  EXPECT_EQ(Matrix4(1.0f), renderer.GetMatrix(ProjectionMatrix));
  EXPECT_EQ(Vector3(7, 8, 9), renderer.Unproject(0, 0, 0));
  EXPECT_EQ(0x00ff00, renderer.GetColorAtScreenLocation(10, 20));
  EXPECT_EQ(0, renderer.GetColorAtScreenLocation(20, 10));

  renderer.PushMatrix();
  renderer.MultiplyMatrix(view);
  renderer.PushMatrix();
  renderer.PopMatrix();
  EXPECT_EQ(1, renderer.MatrixDepth());
  EXPECT_EQ(std::vector<Matrix4>{view}, renderer.multipliedMatrices);
  EXPECT_EQ(2, renderer.Count("PushMatrix"));
}

TEST(RecordingRenderer, CountsFramesLikeARenderer) {
  RecordingRenderer renderer;
  renderer.IncrementRenderedObjectCount();
  renderer.IncrementRenderedObjectCount();
  EXPECT_EQ(0, renderer.GetDiagnostics().renderedObjectCount) << "published by Flip only";
  renderer.Flip();
  EXPECT_EQ(2, renderer.GetDiagnostics().renderedObjectCount);
  renderer.Flip();
  EXPECT_EQ(0, renderer.GetDiagnostics().renderedObjectCount);
}

TEST(RecordingRenderer, RecordLimitBoundsTheListsButFlipStillDrawsEveryAttachedItem) {
  LoggingItem a(factory), b(factory), c(factory);
  LoggingItem* items[] = {&a, &b, &c};
  RecordingRenderer renderer;
  renderer.SetRecordLimit(2);
  for (int i = 0; i < 3; ++i) {
    items[i]->SetInstanceName(std::string(1, static_cast<char>('a' + i)));
    renderer.AttachToRenderStream(*items[i]);
    renderer.MultiplyMatrix(glm::translate(Matrix4(1.0f), Vector3(static_cast<float>(i), 0.0f, 0.0f)));
  }
  // A full list is emptied before its next record.
  EXPECT_EQ(std::vector<PickableSceneItem*>{&c}, renderer.attached);
  ASSERT_EQ(1u, renderer.multipliedMatrices.size());
  EXPECT_EQ(2.0f, renderer.multipliedMatrices[0][3][0]);
  EXPECT_EQ((std::vector<std::string>{"AttachToRenderStream", "MultiplyMatrix"}), renderer.calls);
  renderer.Flip();
  EXPECT_EQ((std::vector<std::string>{"Flip", "a.Render without material", "a.RenderPost without material",
                                      "b.Render without material", "b.RenderPost without material",
                                      "c.Render without material", "c.RenderPost without material"}),
            renderer.calls);
}

TEST(RecordingRenderer, BuffersOutlivingTheRendererStaySafe) {
  Mesh* mesh = new Mesh;
  mesh->AddRef();
  mesh->Attach(Vertex(VTX_XYZ, {0, 0, 0}, {}, {}, {}));
  mesh->Attach(Vertex(VTX_XYZ, {1, 0, 0}, {}, {}, {}));
  mesh->Attach(Vertex(VTX_XYZ, {0, 1, 0}, {}, {}, {}));
  mesh->Attach(Face(0, 1, 2));
  {
    RecordingRenderer renderer;
    mesh->Render(renderer);
    EXPECT_EQ(1, renderer.Count("VertexBuffer.Render(indices)"));
  }
  mesh->Bind();  // the buffers log into a list that outlives the renderer
  mesh->Unbind();
  mesh->Release();
}

}  // namespace
