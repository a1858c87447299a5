#include "CoreTest.h"

#include <morvex/BranchSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Clock.h>
#include <morvex/Exception.h>
#include <morvex/NullRenderer.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneRenderer.h>

#include <RecordingRenderer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace morvex;

std::vector<std::string>* gNotes = nullptr;
void Note(const std::string& text) {
  if (gNotes != nullptr) gNotes->push_back(text);
}

// An item of any core base class that notes its render passes and its
// destruction as "<name>.<pass>" and "~<name>".
template <class Base>
class Recorded : public Base {
 public:
  using Base::Base;
  ~Recorded() override { Note("~" + this->GetInstanceName()); }
  void Render2Pre(double, IRenderer&) override { Pass("Render2Pre"); }
  void RenderEnqueue(double time, IRenderer& renderer) override {
    Pass("RenderEnqueue");
    Base::RenderEnqueue(time, renderer);
  }
  void Render(double, IRenderer&) override { Pass("Render"); }
  void RenderPost(double, IRenderer&) override { Pass("RenderPost"); }
  void Render2Post(double, IRenderer&) override { Pass("Render2Post"); }

 protected:
  void Pass(const char* pass) { Note(this->GetInstanceName() + "." + pass); }
};
using Leaf = Recorded<SceneItem>;
using Branch = Recorded<BranchSceneItem>;
using Pickable = Recorded<PickableSceneItem>;

// Leaves its parent while it draws; the parent's reference was its last.
class Leaving : public Recorded<SceneItem> {
 public:
  using Recorded<SceneItem>::Recorded;
  void Render(double, IRenderer&) override {
    Pass("Render");
    GetParent()->RemoveChild(*this, true);
  }
};

// A camera that takes input, as interactive cameras do.
class ListeningCamera : public Camera, public IMouseListener, public IKeyboardListener {
 public:
  using Camera::Camera;
  bool GetIsMouseListener() const override { return true; }
  bool GetIsKeyboardListener() const override { return true; }
  void OnMouseMove(Mouse::ButtonEnum, int x, int y) override { heard.push_back("move " + std::to_string(x + y)); }
  void OnMouseButtonUp(Mouse::ButtonEnum) override { heard.push_back("up"); }
  void OnMouseButtonDown(Mouse::ButtonEnum) override { heard.push_back("down"); }
  void OnMouseWheel(int d) override { heard.push_back("wheel " + std::to_string(d)); }
  void OnKeyDown(Keyboard::Key k) override { heard.push_back("keydown " + std::to_string(k)); }
  void OnKeyUp(Keyboard::Key k) override { heard.push_back("keyup " + std::to_string(k)); }
  std::vector<std::string> heard;
};

// A window-listening item, reached by the SDK through dynamic_cast.
class SizedItem : public SceneItem, public IWindowListener {
 public:
  using SceneItem::SceneItem;
  bool GetIsWindowListener() const override { return true; }
  void OnSize(int w, int h) override { size = {w, h}; }
  void OnActiveStateChanged(bool a) override { active = a; }
  std::pair<int, int> size{0, 0};
  bool active = false;
};

class NoteCallback : public SceneRenderer::Callback {
 public:
  explicit NoteCallback(std::string text) : text_(std::move(text)) {}
  void RenderCallback(double time, IRenderer&) override { Note(text_ + "@" + std::to_string(static_cast<int>(time))); }

 private:
  std::string text_;
};

const char* const kLeafClsid = "{3C9A5E71-2B4D-4F60-8A1C-7E2D9B0F4A11}";
const char* const kBareLeafClsid = "3c9a5e71-2b4d-4f60-8a1c-7e2d9b0f4a11";

class SDKTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    gNotes = &notes;
    sdk.RegisterFactory(leafFactory);
    sdk.RegisterFactory(bareLeafFactory);
    sdk.RegisterFactory(branchFactory);
    sdk.RegisterFactory(pickableFactory);
    sdk.RegisterFactory(sizedFactory);
  }
  void TearDown() override {
    CoreTest::TearDown();
    gNotes = nullptr;
    SetTimeSourceForTests({});
  }
  template <class T = SceneItem>
  T* Make(const char* clsid, const std::string& name) {
    return dynamic_cast<T*>(sdk.CreateSceneItem(SceneItemType::Extension, name, clsid));
  }
  // The notes without the renderer's own drawing calls.
  std::vector<std::string> Frame() const {
    std::vector<std::string> kept;
    for (const std::string& n : notes) {
      if (n == "SetTime" || n == "BeginScene" || n == "Flip" || n.find_first_of(".@~") != std::string::npos)
        kept.push_back(n);
    }
    return kept;
  }

  SDK& sdk = SDK::GetInstance();
  std::vector<std::string> notes;
  SceneItemFactory<Leaf> leafFactory{SceneItemType::Extension, kLeafClsid, "Leaf", "Test", 0};
  SceneItemFactory<Leaf> bareLeafFactory{SceneItemType::Extension, kBareLeafClsid, "BareLeaf", "Test", 0};
  SceneItemFactory<Branch> branchFactory{SceneItemType::Extension, "{B0000000-0000-4000-8000-00000000000B}", "Branch",
                                         "Test", AbstractSceneItemFactory::IsBranch};
  SceneItemFactory<Pickable> pickableFactory{SceneItemType::Extension, "{C0000000-0000-4000-8000-00000000000C}",
                                             "Pickable", "Test", AbstractSceneItemFactory::IsPickableSceneItem};
  SceneItemFactory<SizedItem> sizedFactory{SceneItemType::Extension, "{D0000000-0000-4000-8000-00000000000D}", "Sized",
                                           "Test", 0};
};

TEST_F(SDKTest, CreatesByTypeAndByExactClsid) {
  struct Case {
    std::string clsid;
    const char* typeName;
  };
  const Case cases[] = {
      {kLeafClsid, "Leaf"},
      {kBareLeafClsid, "BareLeaf"},
      {"{3c9a5e71-2b4d-4f60-8a1c-7e2d9b0f4a11}", nullptr},  // case matters
      {"3C9A5E71-2B4D-4F60-8A1C-7E2D9B0F4A11", nullptr},    // braces matter
      {std::string(" ") + kLeafClsid, nullptr},
      {"{9281AEBB-E2CF-4adf-AB4B-60187B395414}", "Material"},
      {"{9281AEBB-E2CF-4ADF-AB4B-60187B395414}", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SceneItem* item = sdk.CreateSceneItem(c.clsid);
    if (c.typeName == nullptr) {
      EXPECT_EQ(nullptr, item) << c.clsid;
      continue;
    }
    EXPECT_NE(nullptr, item) << c.clsid;
    if (item == nullptr) continue;
    EXPECT_EQ(c.typeName, item->GetTypeName());
    EXPECT_EQ(c.clsid, item->GetCLSID());
    item->Release();
  }

  // By type: the first factory of the type, core factories included.
  SceneItem* leaf = sdk.CreateSceneItem(SceneItemType::Extension);
  ASSERT_NE(nullptr, leaf);
  EXPECT_EQ("Leaf", leaf->GetTypeName());
  leaf->Release();
  SceneItem* group = sdk.CreateSceneItem(SceneItemType::Group);
  ASSERT_NE(nullptr, group);
  EXPECT_EQ("Group", group->GetTypeName());
  EXPECT_EQ("Core", group->GetFactory().GetGroupName());
  EXPECT_TRUE(group->GetIsBranch());
  group->Release();
  EXPECT_EQ(nullptr, sdk.CreateSceneItem(SceneItemType::ArcBall));

  // A CLSID decides alone: a matching type does not rescue a wrong CLSID.
  EXPECT_EQ(nullptr, sdk.CreateSceneItem(SceneItemType::Extension, "", "{3C9A5E71-0000-0000-0000-000000000000}"));
  SceneItem* byClsid = sdk.CreateSceneItem(SceneItemType::Group, "", kBareLeafClsid);
  ASSERT_NE(nullptr, byClsid);
  EXPECT_EQ("BareLeaf", byClsid->GetTypeName());
  byClsid->Release();
}

class EventLog : public SDK::SceneItemEventListener {
 public:
  void OnSceneItemCreated(SceneItem& item) override { events.push_back("created " + item.GetInstanceName()); }
  void OnSceneItemDestroyed(SceneItem& item) override { events.push_back("destroyed " + item.GetInstanceName()); }
  std::vector<std::string> events;
};

TEST_F(SDKTest, CreatedItemsCarryNoReferenceHaveTheirMapsAndAreAnnounced) {
  EventLog listener;
  sdk.AddListener(listener);
  sdk.AddListener(listener);
  SceneItem* item = sdk.CreateSceneItem(SceneItemType::Extension, "Named", kLeafClsid);
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(0, item->ReferenceCount());
  EXPECT_EQ("Named", item->GetInstanceName());
  EXPECT_NE(nullptr, item->GetPropertyByName("Name"));
  item->AddRef();
  item->Release();  // the first keeper's reference was the only one
  EXPECT_EQ((std::vector<std::string>{"~Named"}), notes);
  EXPECT_EQ((std::vector<std::string>{"created Named", "destroyed Named"}), listener.events);

  sdk.RemoveListener(listener);
  sdk.CreateSceneItem(kLeafClsid)->Release();
  EXPECT_EQ(2u, listener.events.size());
}

TEST_F(SDKTest, FrameRunsCallbacksPassesAndReleasesInOrder) {
  RecordingRenderer renderer;
  sdk.SetRenderer(&renderer);
  gNotes = &renderer.calls;
  NoteCallback pre("pre"), post("post");
  sdk.RegisterRendererCallbackPreRender(pre);
  sdk.RegisterRendererCallbackPostRender(post);

  auto* root = Make<Branch>(branchFactory.GetCLSID().c_str(), "root");
  auto* a = Make(kLeafClsid, "a");
  auto* e = Make(kLeafClsid, "e");
  auto* p = Make<Pickable>(pickableFactory.GetCLSID().c_str(), "p");
  auto* b = Make<Branch>(branchFactory.GetCLSID().c_str(), "b");
  auto* c = Make(kLeafClsid, "c");
  a->AddEmbeddedItem(*e);
  root->InsertChildAtIndex(*a, -1);
  root->InsertChildAtIndex(*p, -1);
  root->InsertChildAtIndex(*b, -1);
  b->InsertChildAtIndex(*c, -1);
  sdk.SetScene(root);
  SceneItem* gone = Make(kLeafClsid, "gone");
  gone->AddRef();
  gone->ReleaseLater();

  sdk.Update(*root, 250.0);
  const std::vector<std::string> expected = {
      "SetTime",          "pre@250",       "BeginScene",    "root.Render2Pre", "root.Render",
      "a.Render2Pre",     "a.Render",      "e.Render2Pre",  "e.Render",        "e.RenderPost",
      "e.Render2Post",    "a.RenderPost",  "a.Render2Post", "p.Render2Pre",    "p.RenderEnqueue",
      "p.Render2Post",    "b.Render2Pre",  "b.Render",      "c.Render2Pre",    "c.Render",
      "c.RenderPost",     "c.Render2Post", "b.RenderPost",  "b.Render2Post",   "root.RenderPost",
      "root.Render2Post", "Flip",          "p.Render",      "p.RenderPost",  // the renderer's queue draws the pickable
      "post@250",         "~gone"};
  notes.swap(renderer.calls);
  EXPECT_EQ(expected, Frame());
  EXPECT_EQ(250.0, renderer.time);

  // Skipped children and embedded items the owner does not want drawn.
  b->SetVisitChildren(false);
  a->SetShouldRenderEmbeddedItems(false);
  renderer.calls.clear();
  SetTimeSourceForTests([] { return 1234.0; });
  sdk.Update(*root);
  notes.swap(renderer.calls);
  const std::vector<std::string> trimmed = {
      "SetTime",      "pre@1234",     "BeginScene",    "root.Render2Pre", "root.Render",     "a.Render2Pre",
      "a.Render",     "a.RenderPost", "a.Render2Post", "p.Render2Pre",    "p.RenderEnqueue", "p.Render2Post",
      "b.Render2Pre", "b.Render",     "b.RenderPost",  "b.Render2Post",   "root.RenderPost", "root.Render2Post",
      "Flip",         "p.Render",     "p.RenderPost",  "post@1234"};
  EXPECT_EQ(trimmed, Frame());
  EXPECT_EQ(1234.0, renderer.time);
  gNotes = &notes;
  sdk.ResetForTests();  // before the renderer goes
}

TEST_F(SDKTest, ItemLeavingTheTreeWhileItDrawsFinishesItsPassesFirst) {
  SceneItemFactory<Leaving> leavingFactory(SceneItemType::Extension, "{F0000000-0000-4000-8000-00000000000F}",
                                           "Leaving", "Test", 0);
  sdk.RegisterFactory(leavingFactory);
  auto* root = Make<Branch>(branchFactory.GetCLSID().c_str(), "root");
  root->InsertChildAtIndex(*Make(leavingFactory.GetCLSID().c_str(), "x"), -1);
  root->InsertChildAtIndex(*Make(kLeafClsid, "y"), -1);
  sdk.SetScene(root);
  sdk.Update(*root, 0.0);
  const std::vector<std::string> expected = {
      "root.Render2Pre", "root.Render", "x.Render2Pre", "x.Render",      "x.RenderPost",    "x.Render2Post",   "~x",
      "y.Render2Pre",    "y.Render",    "y.RenderPost", "y.Render2Post", "root.RenderPost", "root.Render2Post"};
  EXPECT_EQ(expected, Frame());
  EXPECT_EQ(1, root->GetChildCount());
}

TEST_F(SDKTest, ReleaseLaterTakesEffectAtTheEndOfUpdate) {
  SceneItem* scene = sdk.CreateSceneItem(SceneItemType::Group, "scene", "");  // draws nothing itself
  sdk.SetScene(scene);
  auto* twice = Make(kLeafClsid, "twice");
  twice->AddRef();
  twice->AddRef();
  sdk.ReleaseLater(*twice);
  twice->ReleaseLater();
  auto* early = Make(kLeafClsid, "early");
  early->AddRef();
  early->ReleaseLater();
  early->Release();  // destroyed before the drain: it must leave the queue
  auto* kept = Make(kLeafClsid, "kept");
  kept->AddRef();
  kept->AddRef();
  kept->ReleaseLater();

  EXPECT_EQ((std::vector<std::string>{"~early"}), notes);
  EXPECT_EQ(2, twice->ReferenceCount());
  sdk.Update(*scene, 0.0);
  EXPECT_EQ((std::vector<std::string>{"~early", "~twice"}), notes);
  EXPECT_EQ(1, kept->ReferenceCount());
  sdk.Update(*scene, 1.0);
  EXPECT_EQ(1, kept->ReferenceCount());
  kept->Release();
}

TEST_F(SDKTest, SceneHoldsAReference) {
  auto* first = Make(kLeafClsid, "first");
  auto* second = Make(kLeafClsid, "second");
  sdk.SetScene(first);
  sdk.SetScene(first);
  EXPECT_EQ(1, first->ReferenceCount());
  sdk.SetScene(second);
  EXPECT_EQ((std::vector<std::string>{"~first"}), notes);
  EXPECT_EQ(second, sdk.GetScene());
  sdk.SetScene(nullptr);
  EXPECT_EQ(nullptr, sdk.GetScene());
  EXPECT_EQ((std::vector<std::string>{"~first", "~second"}), notes);
}

TEST_F(SDKTest, RegisteredLooseItemsAreWeak) {
  auto* loose = Make(kLeafClsid, "loose");
  const int id = loose->GetId();
  sdk.RegisterSceneItem(*loose);
  EXPECT_EQ(0, loose->ReferenceCount());
  EXPECT_EQ(loose, sdk.GetRegisteredSceneItem(id));
  loose->Release();
  EXPECT_EQ(nullptr, sdk.GetRegisteredSceneItem(id));
}

class FactoryRenderer : public NullRenderer {
 public:
  int GetFactoryCount() const override { return 2; }
  AbstractSceneItemFactory* GetFactory(int i) override { return i == 0 ? &factory : nullptr; }
  SceneItemFactory<Leaf> factory{SceneItemType::Texture, "{E0000000-0000-4000-8000-00000000000E}", "Texture",
                                 "Renderer", 0};
};

TEST_F(SDKTest, RendererFactoriesComeAndGoWithTheRenderer) {
  FactoryRenderer renderer;
  IRenderer& fallback = sdk.GetRenderer();
  sdk.SetRenderer(&renderer);
  EXPECT_EQ(&renderer, &sdk.GetRenderer());
  SceneItem* texture = sdk.CreateSceneItem(SceneItemType::Texture);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ("Texture", texture->GetTypeName());
  texture->Release();
  sdk.SetRenderer(nullptr);
  EXPECT_EQ(&fallback, &sdk.GetRenderer());
  EXPECT_EQ(nullptr, sdk.CreateSceneItem(SceneItemType::Texture));
}

TEST_F(SDKTest, RenderCallbacksAreASetRunInRegistrationOrder) {
  SceneItem* scene = sdk.CreateSceneItem(SceneItemType::Group, "scene", "");  // draws nothing itself
  sdk.SetScene(scene);
  NoteCallback a("a"), b("b"), unknown("unknown");
  sdk.RegisterRendererCallbackPostRender(a);
  sdk.RegisterRendererCallbackPostRender(b);
  sdk.RegisterRendererCallbackPostRender(a);
  sdk.UnRegisterRendererCallbackPostRender(unknown);
  sdk.UnRegisterRendererCallbackPreRender(a);  // registered post only
  sdk.Update(*scene, 5.0);
  EXPECT_EQ((std::vector<std::string>{"a@5", "b@5"}), Frame());
  notes.clear();
  sdk.UnRegisterRendererCallbackPostRender(a);
  sdk.Update(*scene, 6.0);
  EXPECT_EQ((std::vector<std::string>{"b@6"}), Frame());
}

class InputLog : public IMouseListener, public IKeyboardListener, public IWindowListener {
 public:
  void OnMouseMove(Mouse::ButtonEnum b, int x, int y) override {
    events.push_back("move " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseButtonUp(Mouse::ButtonEnum b) override { events.push_back("up " + std::to_string(b)); }
  void OnMouseButtonDown(Mouse::ButtonEnum b) override { events.push_back("down " + std::to_string(b)); }
  void OnMouseWheel(int d) override { events.push_back("wheel " + std::to_string(d)); }
  void OnKeyDown(Keyboard::Key k) override { events.push_back("keydown " + std::to_string(k)); }
  void OnKeyUp(Keyboard::Key k) override { events.push_back("keyup " + std::to_string(k)); }
  void OnSize(int w, int h) override { events.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
  void OnActiveStateChanged(bool a) override { events.push_back(a ? "active" : "inactive"); }
  std::vector<std::string> events;
};

TEST_F(SDKTest, InputReachesTheDeviceStateAndListeners) {
  InputLog log;
  sdk.AddMouseListener(&log);
  sdk.AddKeyboardListener(&log);
  sdk.AddMouseListener(&log);
  sdk.OnMouseMove(Mouse::LEFT, 10, 20);
  sdk.OnMouseButtonDown(Mouse::RIGHT);
  sdk.OnMouseWheel(-3);
  sdk.OnKeyDown(Keyboard::G);
  EXPECT_EQ(10, Mouse::GetInstance().GetPosition().x);
  EXPECT_EQ(20, Mouse::GetInstance().GetPosition().y);
  EXPECT_TRUE(Mouse::GetInstance().IsButtonDown(Mouse::RIGHT));
  EXPECT_TRUE(Keyboard::GetInstance().IsKeyDown(Keyboard::G));
  sdk.OnMouseButtonUp(Mouse::RIGHT);
  sdk.OnKeyUp(Keyboard::G);
  EXPECT_FALSE(Mouse::GetInstance().IsButtonDown(Mouse::RIGHT));
  EXPECT_FALSE(Keyboard::GetInstance().IsKeyDown(Keyboard::G));
  EXPECT_EQ((std::vector<std::string>{"move 1 10,20", "down 2", "wheel -3", "keydown 37", "up 2", "keyup 37"}),
            log.events);

  sdk.RemoveMouseListener(&log);
  sdk.RemoveKeyboardListener(&log);
  sdk.OnMouseWheel(1);
  sdk.OnKeyDown(Keyboard::L);
  EXPECT_EQ(6u, log.events.size());
}

TEST_F(SDKTest, ActiveCameraHearsInputWhileCamerasCapture) {
  SceneItemFactory<ListeningCamera> cameraFactory(SceneItemType::Camera, "{A1000000-0000-4000-8000-0000000000A1}",
                                                  "ListeningCamera", "Test", AbstractSceneItemFactory::IsBranch);
  CameraManager& cameras = CameraManager::GetInstance();
  {
    ListeningCamera camera(cameraFactory);
    cameras.SetActiveCamera(&camera);
    cameras.SetCaptureInput(true);
    sdk.OnMouseMove(Mouse::LEFT, 3, 4);
    sdk.OnMouseWheel(1);
    sdk.OnKeyDown(Keyboard::L);
    cameras.SetCaptureInput(false);
    sdk.OnMouseButtonDown(Mouse::LEFT);
    sdk.OnKeyUp(Keyboard::L);
    EXPECT_EQ((std::vector<std::string>{"move 7", "wheel 1", "keydown 42"}), camera.heard);
    cameras.SetActiveCamera(nullptr);
  }
  cameras.SetCaptureInput(true);
  sdk.OnMouseWheel(1);  // no camera left: nothing to reach
}

TEST_F(SDKTest, WindowSizeReachesRendererListenersAndSceneItems) {
  RecordingRenderer renderer;
  sdk.SetRenderer(&renderer);
  InputLog log;
  sdk.AddWindowListener(&log);
  auto* root = Make<Branch>(branchFactory.GetCLSID().c_str(), "root");
  auto* child = Make<SizedItem>(sizedFactory.GetCLSID().c_str(), "child");
  auto* embedded = Make<SizedItem>(sizedFactory.GetCLSID().c_str(), "embedded");
  root->InsertChildAtIndex(*child, -1);
  child->AddEmbeddedItem(*embedded);
  sdk.SetScene(root);
  sdk.OnSize(640, 480);
  sdk.OnActiveStateChanged(true);
  EXPECT_EQ(1, renderer.Count("OnSize"));
  EXPECT_EQ(1, renderer.Count("OnActiveStateChanged"));
  EXPECT_EQ((std::vector<std::string>{"size 640x480", "active"}), log.events);
  EXPECT_EQ(std::make_pair(640, 480), child->size);
  EXPECT_EQ(std::make_pair(640, 480), embedded->size);
  EXPECT_TRUE(child->active);

  // A new scene hears the last size when it is set.
  auto* next = Make<SizedItem>(sizedFactory.GetCLSID().c_str(), "next");
  sdk.SetScene(next);
  EXPECT_EQ(std::make_pair(640, 480), next->size);
  sdk.ResetForTests();  // before the renderer goes
}

TEST_F(SDKTest, SceneStillSetAtExitIsReleasedCleanly) {
  // A host that never calls Destroy: the SDK's static destruction releases the
  // scene, whose items must still find the registries they leave.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SceneItem* root = sdk.CreateSceneItem(SceneItemType::Group, "root", "");
        root->InsertChildAtIndex(*sdk.CreateSceneItem(SceneItemType::BoxSceneItem), -1);
        root->InsertChildAtIndex(*sdk.CreateSceneItem(SceneItemType::Camera), -1);
        root->InsertChildAtIndex(*sdk.CreateSceneItem(SceneItemType::Material), -1);
        sdk.SetScene(root);
        sdk.Update(*root, 0.0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SDKTest, SavesAndLoadsASceneFile) {
  char dir[] = "/tmp/morvex-sdk-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string path = std::string(dir) + "/scene.bin";
  SceneItem* root = sdk.CreateSceneItem(SceneItemType::Group, "root", "");
  SceneItem* child = sdk.CreateSceneItem(SceneItemType::Group, "child", "");
  root->InsertChildAtIndex(*child, -1);
  sdk.SetScene(root);
  ASSERT_TRUE(sdk.Save(*root, path));

  SceneItem* loaded = sdk.Load(path);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ("root", loaded->GetInstanceName());
  ASSERT_EQ(1, loaded->GetChildCount());
  EXPECT_EQ("child", loaded->GetChildAtIndex(0)->GetInstanceName());
  loaded->Release();

  EXPECT_FALSE(sdk.Save(*root, std::string(dir) + "/missing/scene.bin"));
  const std::string missing = std::string(dir) + "/absent.bin";
  try {
    sdk.Load(missing);
    ADD_FAILURE() << "loading a missing file gave no error";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find(missing)) << e.what();
  }
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace

namespace {

using namespace morvex;

std::string ReadAll(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "";
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Loading reads only a regular file, and only up to the largest scene file:
// a directory, a device without end or a FIFO is refused at once with the
// path and the reason.
TEST_F(SDKTest, OnlyARegularFileOfBoundedSizeIsReadAsAScene) {
  char dir[] = "/tmp/morvex-sdk-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string fifo = std::string(dir) + "/scene.fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string big = std::string(dir) + "/big.scene";
  std::fclose(std::fopen(big.c_str(), "wb"));
  ASSERT_EQ(0, truncate(big.c_str(), SDK::MaxSceneFileSize + 1));
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir, "it is a directory"},
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {std::string(dir) + "/absent.scene", "No such file or directory"},
      {big, "it holds 268435457 bytes, more than the 268435456 allowed"},
  };
  for (const Case& c : cases) {
    try {
      sdk.Load(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(), "Cannot open scene file \"" + c.path + "\" for reading: " + c.reason);
    }
  }
  std::remove(fifo.c_str());
  std::remove(big.c_str());
  rmdir(dir);
}

// A tree nested to the limit loads, saves and draws; one level more stops
// the load and the save with the limit in the message, and a save that
// fails leaves the file as it was.
TEST_F(SDKTest, NestingIsBoundedInLoadSaveAndFrame) {
  char dir[] = "/tmp/morvex-sdk-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string path = std::string(dir) + "/deep.scene";
  SceneItem* root = sdk.CreateSceneItem(SceneItemType::Group, "root", "");
  root->AddRef();
  SceneItem* deepest = root;
  for (int depth = 2; depth <= SceneItem::MaxNestingDepth; ++depth) {
    SceneItem* child = sdk.CreateSceneItem(SceneItemType::Group, "", "");
    deepest->InsertChildAtIndex(*child, -1);
    deepest = child;
  }
  ASSERT_TRUE(sdk.Save(*root, path));
  const std::string atTheLimit = ReadAll(path);
  SceneItem* loaded = sdk.Load(path);
  ASSERT_NE(loaded, nullptr);
  loaded->AddRef();
  sdk.Update(*loaded, 0.0);
  loaded->Release();

  deepest->InsertChildAtIndex(*sdk.CreateSceneItem(SceneItemType::Group, "too deep", ""), -1);
  try {
    sdk.Save(*root, path);
    ADD_FAILURE() << "a tree deeper than the limit saved";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage(), "SceneItem: cannot save items nested deeper than 512 levels");
  }
  EXPECT_EQ(ReadAll(path), atTheLimit) << "the failed save changed the file";

  ::testing::internal::CaptureStderr();
  sdk.Update(*root, 0.0);
  sdk.Update(*root, 1.0);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  const int tooDeepId = deepest->GetChildAtIndex(0)->GetId();
  EXPECT_EQ(reported,
            "SDK: items nested deeper than 512 levels are not drawn (first: item " + std::to_string(tooDeepId) + ")\n");
  root->Release();
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
