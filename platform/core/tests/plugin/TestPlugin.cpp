// A core plug-in for the plug-in manager's tests. It makes its factories in
// Initialise and, in RegisterSystems, creates one of its own items through
// the SDK; GetTestPluginLog reports what happened in which order.
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/PluginEntry.h>

#include <string>

namespace {

using namespace morvex;

const char* const kWidgetClsid = "{5E0B7C2D-91A4-4F3B-8C6E-2D7A1B0C9E34}";
const char* const kGadgetClsid = "5e0b7c2d-91a4-4f3b-8c6e-2d7a1b0c9e35";

std::string& Log() {
  static std::string log;
  return log;
}

class Widget : public SceneItem {
 public:
  using SceneItem::SceneItem;
};

class Gadget : public SceneItem {
 public:
  using SceneItem::SceneItem;
};

class WidgetToGadget : public SceneItemConverter {
 public:
  bool CanConvert(SceneItem& item) const override { return item.GetCLSID() == kWidgetClsid; }
  std::string GetDestinationFactoryName() override { return "Gadget"; }
  SceneItem* Convert(SceneItem& item) override {
    SceneItem* gadget = SDK::GetInstance().CreateSceneItem(kGadgetClsid);
    if (gadget != nullptr) gadget->SetInstanceName(item.GetInstanceName());
    return gadget;
  }
};

class TestPlugin : public SceneItemPlugin {
 public:
  std::string GetPluginId() override { return "9b3e4f10-2c7d-4a85-b1e6-0f9d8c7b6a52"; }
  void Initialise() override {
    Log() += "Initialise;";
    if (factories_.Count() > 0) return;
    factories_.Add(*new SceneItemFactory<Widget>(SceneItemType::Extension, kWidgetClsid, "Widget", "Test", 0));
    factories_.Add(*new SceneItemFactory<Gadget>(SceneItemType::Extension, kGadgetClsid, "Gadget", "Test", 0));
  }
  void RegisterSystems() override {
    SceneItem* own = SDK::GetInstance().CreateSceneItem(kWidgetClsid);
    Log() += own != nullptr ? "RegisterSystems(own items available);" : "RegisterSystems(own items missing);";
    if (own != nullptr) own->Release();
  }
  MORVEX_PLUGIN_FACTORIES(factories_)
  int GetSceneItemConverterCount() const override { return 1; }
  SceneItemConverter* GetSceneItemConverter(int index) override { return index == 0 ? &converter_ : nullptr; }

 private:
  SceneItemFactoryManager factories_{SceneItemFactoryManager::Owning};
  WidgetToGadget converter_;
};

}  // namespace

MORVEX_PLUGIN_ENTRY(TestPlugin)

MORVEX_MODULE_ENTRY const char* GetTestPluginLog() { return Log().c_str(); }
