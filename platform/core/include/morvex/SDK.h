// The engine's entry point: creates items by type or CLSID, keeps the scene,
// the renderer and the registries fed by plug-ins (the core's own item
// classes are always listed, group "Core"), forwards input and window events,
// and runs the frame loop.
//
// Items made by CreateSceneItem start at count 0: the caller gets no
// reference. Releases queued with ReleaseLater run at the end of Update,
// after the systems, in queue order. GetRenderer() never fails: without a
// renderer it answers a NullRenderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <entityx/entityx.h>
#include <morvex/Font.h>
#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>
#include <morvex/IWindowListener.h>
#include <morvex/Types.h>

namespace morvex {

class SceneItemConverter;
class SceneItemConverterManager;
class SceneItemFactoryManager;
class SceneItemPluginManager;
class VertexBuffer;
namespace SceneRenderer {
class Callback;
}

class SDK : public IMouseListener, public IKeyboardListener, public IWindowListener {
 public:
  struct Settings {
    std::vector<std::string> pluginModules;
  };  // loaded by Initialise
  struct SceneSettings {
    bool useRendererBuffers = true;
    bool enableOcclusion = false;
  };
  using Systems = std::vector<AbstractSystem*>;
  class SceneItemEventListener {
   public:
    virtual void OnSceneItemCreated(SceneItem&) {}
    virtual void OnSceneItemDestroyed(SceneItem&) {}
    virtual ~SceneItemEventListener();
  };

  static SDK& GetInstance();
  void Initialise(const Settings&);
  bool IsInitialised() const;
  // Releases the scene and drains the release queue, forgets loose items,
  // drops systems, callbacks and listeners, then unloads plug-ins and takes
  // every factory but the core's own, and every converter, out of the registries.
  void Destroy();

  // By exact CLSID when one is given (braces and case matter), else the first
  // factory of the type; no factory: null. The new item's maps are built and
  // it gets the name when one is given.
  SceneItem* CreateSceneItem(SceneItemType);
  SceneItem* CreateSceneItem(const std::string& clsid);
  SceneItem* CreateSceneItem(SceneItemType, const std::string& name, const std::string& clsid);

  // A scene file: a version record, the root item's record, then the systems.
  // Load gives the root (count 0) or raises a morvex::Exception; Save gives
  // false when the file cannot be written. Only a regular file of at most
  // MaxSceneFileSize bytes is read.
  static constexpr long long MaxSceneFileSize = 256LL << 20;
  SceneItem* Load(const std::string& path);
  bool Save(const SceneItem&, const std::string& path);

  void RegisterSceneItem(SceneItem&);               // weak: no reference; the item leaves when destroyed
  SceneItem* GetRegisteredSceneItem(int id) const;  // latest registered first; none: null
  void ReleaseLater(SceneItem&);                    // queuing twice releases twice
  // Called once by a dying item: it leaves the release queue and the weak
  // registry, and the event listeners hear of it.
  void ForgetSceneItem(SceneItem&);

  void SetScene(SceneItem*);  // holds a reference; replays the last window size into it
  SceneItem* GetScene();

  Font* CreateFont();
  Font* CreateFont(Font::Type, int, const std::string&);
  VertexBuffer* CreateVertexBuffer();

  // One frame at the clock's time: SetTime, pre-render callbacks, BeginScene,
  // the traversal, Flip, post-render callbacks, systems, the release queue.
  void Update(SceneItem& scene);
  void Update(SceneItem& scene, double timeMs);

  SceneItemPluginManager* GetSceneItemPluginManager();
  void RegisterFactory(AbstractSceneItemFactory&);
  SceneItemFactoryManager& GetFactoryManager();  // borrows: never deletes a factory
  void RegisterConverter(SceneItemConverter&);
  SceneItemConverterManager& GetConverterManager();
  const Systems& GetSystems() const;

  // Entity systems. A system added here is configured, listed in GetSystems
  // and updated at every Update with the frame's time in milliseconds; a
  // second system of the same type replaces the first. Systems are destroyed
  // by Destroy, after the scene and the release queue, last added first.
  template <class S, class... A>
  std::shared_ptr<S> AddSystem(A&&... args) {
    if (std::shared_ptr<S> old = GetSystemManager().system<S>()) UnlistSystem(*static_cast<AbstractSystem*>(old.get()));
    std::shared_ptr<S> system = GetSystemManager().add<S>(std::forward<A>(args)...);
    static_cast<entityx::BaseSystem&>(*system).configure(GetEntityManager(), GetEventManager());
    ListSystem(*static_cast<AbstractSystem*>(system.get()));
    return system;
  }
  entityx::EntityManager& GetEntityManager();
  entityx::EventManager& GetEventManager();
  entityx::SystemManager& GetSystemManager();
  // Called by a dying item; does nothing once the SDK itself is gone.
  void DestroyEntity(entityx::Entity&);

  void OnMouseMove(Mouse::ButtonEnum, int, int) override;
  void OnMouseButtonUp(Mouse::ButtonEnum) override;
  void OnMouseButtonDown(Mouse::ButtonEnum) override;
  void OnMouseWheel(int) override;
  void OnKeyDown(Keyboard::Key) override;
  void OnKeyUp(Keyboard::Key) override;
  void OnSize(int, int) override;
  void OnActiveStateChanged(bool) override;

  IRenderer& GetRenderer();
  // Set semantics: registering twice keeps one entry; unknown callbacks are
  // ignored on removal; callbacks run in registration order.
  void RegisterRendererCallbackPreRender(SceneRenderer::Callback&);
  void UnRegisterRendererCallbackPreRender(SceneRenderer::Callback&);
  void RegisterRendererCallbackPostRender(SceneRenderer::Callback&);
  void UnRegisterRendererCallbackPostRender(SceneRenderer::Callback&);

  const SceneSettings& GetSceneSettings() const;
  void SetSceneSettings(SceneSettings&);

  // Listeners are borrowed; the same listener twice is kept once.
  // A listener being destroyed leaves the lists (nothing once the SDK is gone).
  static void ListenerDestroyed(IMouseListener*, IKeyboardListener*, IWindowListener*);
  void AddMouseListener(IMouseListener*);
  void RemoveMouseListener(IMouseListener*);
  void AddKeyboardListener(IKeyboardListener*);
  void RemoveKeyboardListener(IKeyboardListener*);
  void AddWindowListener(IWindowListener*);
  void RemoveWindowListener(IWindowListener*);
  void AddListener(SceneItemEventListener&);
  void RemoveListener(SceneItemEventListener&);

  // Registers the renderer's factories with the SDK; null (before the
  // renderer is deleted) unregisters them and falls back to the NullRenderer.
  void SetRenderer(IRenderer*);

  // Destroy, and forget the mouse and keyboard state. The managers handed out
  // above stay the same objects.
  void ResetForTests();

 private:
  void ListSystem(AbstractSystem&);
  void UnlistSystem(AbstractSystem&);
  SDK();
  ~SDK() override;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace morvex
