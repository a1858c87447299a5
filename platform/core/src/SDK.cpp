#include <morvex/SDK.h>

#include <algorithm>
#include <iostream>

#include <morvex/Archive.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Clock.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/IRenderer.h>
#include <morvex/MaterialManager.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/NullRenderer.h>
#include <morvex/PickableManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPluginManager.h>
#include <morvex/SceneRenderer.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/ShaderManager.h>
#include <morvex/TextureManager.h>

#include "CoreFactories.h"

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/SDK";

template <class T>
bool Contains(const std::vector<T*>& list, const T* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void AddOnce(std::vector<T*>& list, T* value) {
  if (value != nullptr && !Contains(list, value)) list.push_back(value);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Calls f on each entry still listed when its turn comes, so an entry may
// remove itself or others while the list is walked.
template <class T, class F>
void ForEachListed(const std::vector<T*>& list, F f) {
  const std::vector<T*> snapshot = list;
  for (T* entry : snapshot) {
    if (Contains(list, entry)) f(*entry);
  }
}

}  // namespace

SDK::SceneItemEventListener::~SceneItemEventListener() = default;

struct SDK::State {
  State() { RegisterCoreFactories(factories); }
  bool initialised = false;
  SceneItemFactoryManager factories{SceneItemFactoryManager::Borrowing};
  SceneItemConverterManager converters;
  SceneItemPluginManager plugins;
  SceneItem* scene = nullptr;
  std::vector<SceneItem*> releaseQueue;
  std::vector<SceneItem*> registered;
  IRenderer* renderer = nullptr;
  std::vector<AbstractSceneItemFactory*> rendererFactories;
  NullRenderer nullRenderer;
  std::vector<SceneRenderer::Callback*> preRender, postRender;
  std::vector<IMouseListener*> mouseListeners;
  std::vector<IKeyboardListener*> keyboardListeners;
  std::vector<IWindowListener*> windowListeners;
  std::vector<SceneItemEventListener*> itemListeners;
  SceneSettings sceneSettings;
  Systems systems;
  bool hasSize = false;
  int width = 0, height = 0;
  bool reportedTooDeep = false;
  entityx::EventManager events;
  entityx::EntityManager entities{events};
  entityx::SystemManager systemManager{entities, events};
};

namespace {

// The SDK in its lifetime: listeners destroyed before it or after it must
// find it, or know it is gone.
SDK* liveSdk = nullptr;

}  // namespace

SDK::SDK() : state_(new State) { liveSdk = this; }

SDK::~SDK() {
  Destroy();
  liveSdk = nullptr;
  state_.reset();
}

void SDK::ListenerDestroyed(IMouseListener* mouse, IKeyboardListener* keyboard, IWindowListener* window) {
  if (liveSdk == nullptr || !liveSdk->state_) return;
  State& s = *liveSdk->state_;
  if (mouse) RemoveFrom(s.mouseListeners, mouse);
  if (keyboard) RemoveFrom(s.keyboardListeners, keyboard);
  if (window) RemoveFrom(s.windowListeners, window);
}

namespace {

// Made before the SDK, these registries are destroyed after it, so the items
// the SDK releases at process exit can still leave them.
bool MakeRegistriesFirst() {
  CameraManager::GetInstance();
  MaterialManager::GetInstance();
  MeshManager::GetInstance();
  PickableManager::GetInstance();
  ShaderManager::GetInstance();
  TextureManager::GetInstance();
  Mouse::GetInstance();
  Keyboard::GetInstance();
  return true;
}

}  // namespace

SDK& SDK::GetInstance() {
  static const bool registriesFirst = MakeRegistriesFirst();
  static SDK instance;
  (void)registriesFirst;
  return instance;
}

void SDK::Initialise(const Settings& settings) {
  for (const std::string& module : settings.pluginModules) state_->plugins.Load(module);
  state_->initialised = true;
}

bool SDK::IsInitialised() const { return state_->initialised; }

void SDK::Destroy() {
  State& s = *state_;
  SetScene(nullptr);
  while (!s.releaseQueue.empty()) {
    SceneItem* item = s.releaseQueue.front();
    s.releaseQueue.erase(s.releaseQueue.begin());
    item->Release();
  }
  s.registered.clear();
  s.systems.clear();
  s.systemManager.reset();
  s.preRender.clear();
  s.postRender.clear();
  s.mouseListeners.clear();
  s.keyboardListeners.clear();
  s.windowListeners.clear();
  s.itemListeners.clear();
  s.entities.drop_empty_pools();
  s.plugins.UnloadAll();
  SetRenderer(nullptr);
  while (s.factories.Count() > 0) s.factories.Remove(*s.factories.ItemAtIndex(0));
  RegisterCoreFactories(s.factories);
  s.converters.Clear();
  s.sceneSettings = SceneSettings();
  s.hasSize = false;
  s.initialised = false;
  s.reportedTooDeep = false;
}

SceneItem* SDK::CreateSceneItem(SceneItemType type) { return CreateSceneItem(type, "", ""); }

SceneItem* SDK::CreateSceneItem(const std::string& clsid) {
  if (clsid.empty()) return nullptr;
  return CreateSceneItem(SceneItemType::Undefined, "", clsid);
}

SceneItem* SDK::CreateSceneItem(SceneItemType type, const std::string& name, const std::string& clsid) {
  State& s = *state_;
  // A CLSID, when given, decides alone: falling back to the type would hand
  // out an item of some other class under the same type.
  AbstractSceneItemFactory* factory = clsid.empty() ? s.factories.ItemWithType(type) : s.factories.ItemWithCLSID(clsid);
  if (factory == nullptr) return nullptr;
  SceneItem* item = factory->Create();
  if (item == nullptr) return nullptr;
  item->EnsureMaps();
  if (!name.empty()) item->SetInstanceName(name);
  ForEachListed(s.itemListeners, [item](SceneItemEventListener& l) { l.OnSceneItemCreated(*item); });
  return item;
}

SceneItem* SDK::Load(const std::string& path) {
  File file(path);
  file.SetMaximumSize(MaxSceneFileSize);
  if (!file.Open(IODevice::ReadOnly)) {
    MORVEX_THROW("Cannot open scene file \"" + path + "\" for reading: " + file.GetErrorString());
  }
  Archive archive(file);
  SceneSerialiser serialiser;
  return serialiser.LoadScene(archive);
}

bool SDK::Save(const SceneItem& root, const std::string& path) {
  // The scene is written in memory first: a save that fails part way leaves
  // the file as it was.
  Buffer saved;
  saved.Open(IODevice::WriteOnly);
  {
    Archive archive(saved);
    SceneSerialiser serialiser;
    serialiser.SaveScene(root, archive);
  }
  File file(path);
  if (!file.Open(IODevice::WriteOnly)) return false;
  file.Write(reinterpret_cast<const char*>(saved.GetData()), saved.Size());
  try {
    file.Close();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void SDK::RegisterSceneItem(SceneItem& item) { AddOnce(state_->registered, &item); }

SceneItem* SDK::GetRegisteredSceneItem(int id) const {
  const auto& registered = state_->registered;
  for (auto it = registered.rbegin(); it != registered.rend(); ++it) {
    if ((*it)->GetId() == id) return *it;
  }
  return nullptr;
}

void SDK::ReleaseLater(SceneItem& item) { state_->releaseQueue.push_back(&item); }

void SDK::ForgetSceneItem(SceneItem& item) {
  if (!state_) return;  // an item outliving the SDK at process exit
  State& s = *state_;
  RemoveFrom(s.releaseQueue, &item);
  RemoveFrom(s.registered, &item);
  if (s.scene == &item) s.scene = nullptr;
  ForEachListed(s.itemListeners, [&item](SceneItemEventListener& l) { l.OnSceneItemDestroyed(item); });
}

namespace {

void TellWindowListenerItems(SceneItem& scene, void (*tell)(IWindowListener&, int, int), int a, int b) {
  scene.AcceptVisitEmbeddedItems([&](SceneItem& item) {
    if (item.GetIsWindowListener()) {
      if (auto* listener = dynamic_cast<IWindowListener*>(&item)) tell(*listener, a, b);
    }
    return true;
  });
}

void TellSize(IWindowListener& l, int w, int h) { l.OnSize(w, h); }
void TellActive(IWindowListener& l, int active, int) { l.OnActiveStateChanged(active != 0); }

}  // namespace

void SDK::SetScene(SceneItem* scene) {
  State& s = *state_;
  if (scene == s.scene) return;
  if (scene != nullptr) scene->AddRef();
  SceneItem* old = s.scene;
  s.scene = scene;
  if (old != nullptr) old->Release();
  if (scene != nullptr && s.hasSize) TellWindowListenerItems(*scene, &TellSize, s.width, s.height);
}

SceneItem* SDK::GetScene() { return state_->scene; }

Font* SDK::CreateFont() { return GetRenderer().CreateFont(); }
Font* SDK::CreateFont(Font::Type type, int size, const std::string& face) {
  return GetRenderer().CreateFont(type, size, face);
}
VertexBuffer* SDK::CreateVertexBuffer() { return GetRenderer().CreateVertexBuffer(); }

void SDK::Update(SceneItem& scene) { Update(scene, GetCurrentSystemTimeInMilliseconds()); }

namespace {

// The items to visit after `item`, each held for the walk: an item that
// leaves the tree while it draws is destroyed only after its last pass, and
// its siblings are still visited.
std::vector<RCPtr<SceneItem>> Held(SceneItem& item, int count, SceneItem* (SceneItem::*at)(int) const) {
  std::vector<RCPtr<SceneItem>> held;
  held.reserve(count);
  for (int i = 0; i < count; ++i) {
    if (SceneItem* next = (item.*at)(i)) held.emplace_back(next);
  }
  return held;
}

// Pre-order: pickables are queued with the renderer (the queue draws them
// later), other items draw and close here; embedded items follow their
// owner unless it draws them itself.
// Below SceneItem::MaxNestingDepth nothing is drawn; the first frame that
// meets such a tree says so once.
void Traverse(SceneItem& item, double time, IRenderer& renderer, int depth, bool& reportedTooDeep) {
  if (depth > SceneItem::MaxNestingDepth) {
    if (!reportedTooDeep) {
      reportedTooDeep = true;
      std::cerr << "SDK: items nested deeper than " << SceneItem::MaxNestingDepth
                << " levels are not drawn (first: item " << item.GetId() << ")\n";
    }
    return;
  }
  item.Render2Pre(time, renderer);
  const bool pickable = dynamic_cast<PickableSceneItem*>(&item) != nullptr;
  if (pickable) {
    item.RenderEnqueue(time, renderer);
  } else {
    item.Render(time, renderer);
  }
  if (!item.RendersEmbeddedItems() && item.GetShouldRenderEmbeddedItems()) {
    for (auto& embedded : Held(item, item.GetEmbeddedItemCount(), &SceneItem::GetEmbeddedItemAtIndex)) {
      Traverse(*embedded, time, renderer, depth + 1, reportedTooDeep);
      embedded = nullptr;
    }
  }
  if (item.GetVisitChildren()) {
    for (auto& child : Held(item, item.GetChildCount(), &SceneItem::GetChildAtIndex)) {
      Traverse(*child, time, renderer, depth + 1, reportedTooDeep);
      child = nullptr;
    }
  }
  if (!pickable) item.RenderPost(time, renderer);
  item.Render2Post(time, renderer);
}

}  // namespace

void SDK::Update(SceneItem& scene, double timeMs) {
  State& s = *state_;
  IRenderer& renderer = GetRenderer();
  renderer.SetTime(timeMs);
  ForEachListed(s.preRender, [&](SceneRenderer::Callback& c) { c.RenderCallback(timeMs, renderer); });
  renderer.BeginScene();
  Traverse(scene, timeMs, renderer, 1, s.reportedTooDeep);
  renderer.Flip();
  ForEachListed(s.postRender, [&](SceneRenderer::Callback& c) { c.RenderCallback(timeMs, renderer); });
  s.systemManager.update_all(timeMs);
  // Items released here may queue others; those go in the same drain.
  while (!s.releaseQueue.empty()) {
    SceneItem* item = s.releaseQueue.front();
    s.releaseQueue.erase(s.releaseQueue.begin());
    item->Release();
  }
}

SceneItemPluginManager* SDK::GetSceneItemPluginManager() { return &state_->plugins; }
void SDK::RegisterFactory(AbstractSceneItemFactory& factory) { state_->factories.Add(factory); }
SceneItemFactoryManager& SDK::GetFactoryManager() { return state_->factories; }
void SDK::RegisterConverter(SceneItemConverter& converter) { state_->converters.Add(converter); }
SceneItemConverterManager& SDK::GetConverterManager() { return state_->converters; }
const SDK::Systems& SDK::GetSystems() const { return state_->systems; }

void SDK::ListSystem(AbstractSystem& system) { AddOnce(state_->systems, &system); }
void SDK::UnlistSystem(AbstractSystem& system) { RemoveFrom(state_->systems, &system); }

entityx::EntityManager& SDK::GetEntityManager() { return state_->entities; }
entityx::EventManager& SDK::GetEventManager() { return state_->events; }
entityx::SystemManager& SDK::GetSystemManager() { return state_->systemManager; }

void SDK::DestroyEntity(entityx::Entity& entity) {
  if (!state_) return;
  if (entity.valid()) entity.destroy();
  entity = entityx::Entity();
}

namespace {

// The active camera hears input only while cameras capture it.
template <class Listener>
Listener* CapturingCamera() {
  CameraManager& cameras = CameraManager::GetInstance();
  if (!cameras.GetCaptureInput()) return nullptr;
  Camera* camera = cameras.GetActiveCamera();
  return camera != nullptr ? dynamic_cast<Listener*>(camera) : nullptr;
}

}  // namespace

void SDK::OnMouseMove(Mouse::ButtonEnum button, int x, int y) {
  Mouse::GetInstance().SetPosition(x, y);
  ForEachListed(state_->mouseListeners, [&](IMouseListener& l) { l.OnMouseMove(button, x, y); });
  if (auto* camera = CapturingCamera<IMouseListener>()) camera->OnMouseMove(button, x, y);
}

void SDK::OnMouseButtonUp(Mouse::ButtonEnum button) {
  Mouse::GetInstance().SetButton(button, false);
  ForEachListed(state_->mouseListeners, [&](IMouseListener& l) { l.OnMouseButtonUp(button); });
  if (auto* camera = CapturingCamera<IMouseListener>()) camera->OnMouseButtonUp(button);
}

void SDK::OnMouseButtonDown(Mouse::ButtonEnum button) {
  Mouse::GetInstance().SetButton(button, true);
  ForEachListed(state_->mouseListeners, [&](IMouseListener& l) { l.OnMouseButtonDown(button); });
  if (auto* camera = CapturingCamera<IMouseListener>()) camera->OnMouseButtonDown(button);
}

void SDK::OnMouseWheel(int delta) {
  ForEachListed(state_->mouseListeners, [&](IMouseListener& l) { l.OnMouseWheel(delta); });
  if (auto* camera = CapturingCamera<IMouseListener>()) camera->OnMouseWheel(delta);
}

void SDK::OnKeyDown(Keyboard::Key key) {
  Keyboard::GetInstance().OnKeyDown(key);
  ForEachListed(state_->keyboardListeners, [&](IKeyboardListener& l) { l.OnKeyDown(key); });
  if (auto* camera = CapturingCamera<IKeyboardListener>()) camera->OnKeyDown(key);
}

void SDK::OnKeyUp(Keyboard::Key key) {
  Keyboard::GetInstance().OnKeyUp(key);
  ForEachListed(state_->keyboardListeners, [&](IKeyboardListener& l) { l.OnKeyUp(key); });
  if (auto* camera = CapturingCamera<IKeyboardListener>()) camera->OnKeyUp(key);
}

void SDK::OnSize(int w, int h) {
  State& s = *state_;
  s.hasSize = true;
  s.width = w;
  s.height = h;
  GetRenderer().OnSize(w, h);
  ForEachListed(s.windowListeners, [&](IWindowListener& l) { l.OnSize(w, h); });
  if (s.scene != nullptr) TellWindowListenerItems(*s.scene, &TellSize, w, h);
}

void SDK::OnActiveStateChanged(bool active) {
  State& s = *state_;
  GetRenderer().OnActiveStateChanged(active);
  ForEachListed(s.windowListeners, [&](IWindowListener& l) { l.OnActiveStateChanged(active); });
  if (s.scene != nullptr) TellWindowListenerItems(*s.scene, &TellActive, active ? 1 : 0, 0);
}

IRenderer& SDK::GetRenderer() {
  State& s = *state_;
  return s.renderer != nullptr ? *s.renderer : s.nullRenderer;
}

void SDK::RegisterRendererCallbackPreRender(SceneRenderer::Callback& c) { AddOnce(state_->preRender, &c); }
void SDK::UnRegisterRendererCallbackPreRender(SceneRenderer::Callback& c) { RemoveFrom(state_->preRender, &c); }
void SDK::RegisterRendererCallbackPostRender(SceneRenderer::Callback& c) { AddOnce(state_->postRender, &c); }
void SDK::UnRegisterRendererCallbackPostRender(SceneRenderer::Callback& c) { RemoveFrom(state_->postRender, &c); }

const SDK::SceneSettings& SDK::GetSceneSettings() const { return state_->sceneSettings; }
void SDK::SetSceneSettings(SceneSettings& settings) { state_->sceneSettings = settings; }

void SDK::AddMouseListener(IMouseListener* l) { AddOnce(state_->mouseListeners, l); }
void SDK::RemoveMouseListener(IMouseListener* l) { RemoveFrom(state_->mouseListeners, l); }
void SDK::AddKeyboardListener(IKeyboardListener* l) { AddOnce(state_->keyboardListeners, l); }
void SDK::RemoveKeyboardListener(IKeyboardListener* l) { RemoveFrom(state_->keyboardListeners, l); }
void SDK::AddWindowListener(IWindowListener* l) { AddOnce(state_->windowListeners, l); }
void SDK::RemoveWindowListener(IWindowListener* l) { RemoveFrom(state_->windowListeners, l); }
void SDK::AddListener(SceneItemEventListener& l) { AddOnce(state_->itemListeners, &l); }
void SDK::RemoveListener(SceneItemEventListener& l) { RemoveFrom(state_->itemListeners, &l); }

void SDK::SetRenderer(IRenderer* renderer) {
  State& s = *state_;
  if (renderer == s.renderer) return;
  if (s.renderer != nullptr) Mesh::ReleaseRendererBuffers(*s.renderer);
  for (AbstractSceneItemFactory* factory : s.rendererFactories) s.factories.Remove(*factory);
  s.rendererFactories.clear();
  s.renderer = renderer;
  if (renderer == nullptr) return;
  const int count = renderer->GetFactoryCount();
  for (int i = 0; i < count; ++i) {
    if (AbstractSceneItemFactory* factory = renderer->GetFactory(i)) {
      s.factories.Add(*factory);
      s.rendererFactories.push_back(factory);
    }
  }
}

// The managers stay the same objects: callers may hold references to them.
void SDK::ResetForTests() {
  Destroy();
  Mouse::GetInstance().ResetForTests();
  Keyboard::GetInstance().ResetForTests();
}

}  // namespace morvex
