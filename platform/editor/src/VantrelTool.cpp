#include <morvexeditorlib/VantrelTool.h>

VantrelTool::VantrelTool(const QString& name, const QString& group, const QString& iconPath)
    : name_(name), group_(group), icon_(iconPath) {}

VantrelTool::~VantrelTool() = default;

void VantrelTool::OnMouseMove(morvex::Mouse::ButtonEnum, int, int) {}
void VantrelTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum) {}
void VantrelTool::OnMouseButtonDown(morvex::Mouse::ButtonEnum) {}
void VantrelTool::OnMouseWheel(int) {}
void VantrelTool::Activate() { active_ = true; }
void VantrelTool::Deactivate() { active_ = false; }
QWidget* VantrelTool::GetConfigurationWidget() { return nullptr; }
void VantrelTool::SetScene(morvex::SceneItem* scene) { scene_ = scene; }
morvex::SceneItem* VantrelTool::GetScene() { return scene_; }
void VantrelTool::SetVantrel(Vantrel* vantrel) { vantrel_ = vantrel; }
bool VantrelTool::IsCheckable() { return false; }
QKeySequence VantrelTool::GetShortcut() { return QKeySequence(); }
void VantrelTool::Render(double, morvex::IRenderer&) {}
void VantrelTool::OnKeyDown(morvex::Keyboard::Key) {}
void VantrelTool::OnKeyUp(morvex::Keyboard::Key) {}

const QString& VantrelTool::GetName() const { return name_; }
const QString& VantrelTool::GetGroup() const { return group_; }
const QString& VantrelTool::GetIcon() const { return icon_; }
const QString& VantrelTool::GetHelpText() const { return helpText_; }
bool VantrelTool::IsActive() const { return active_; }
void VantrelTool::SetHelpText(const QString& text) { helpText_ = text; }
Vantrel* VantrelTool::GetVantrel() const { return vantrel_; }
