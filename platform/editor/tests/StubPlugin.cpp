// A plug-in with one tool that records what the editor calls on it.
#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <QObject>

namespace {

class StubTool : public VantrelTool {
 public:
  StubTool() : VantrelTool("Stub", "Test", ":/stub.png") { SetHelpText("Records events."); }
  void Render(double, morvex::IRenderer&) override {
    if (throwInRender_) throw std::runtime_error("Couldn't unproject point");
  }
  void OnKeyUp(morvex::Keyboard::Key) override { throwInRender_ = true; }

 private:
  bool throwInRender_ = false;
};

class StubPlugin : public QObject, public VantrelPlugin {
 public:
  QString GetPluginId() override { return "00000000-0000-0000-0000-000000000001"; }
  void Initialise() override { tools_.push_back(new StubTool); }
};

StubPlugin instance;

}  // namespace

MORVEX_VANTREL_PLUGIN_ENTRY(&instance)
