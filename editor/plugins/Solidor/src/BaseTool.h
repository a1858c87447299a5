// Base of the boolean tools: the "Replace" option, and the common end of an
// operation — a fresh shared mesh for the result, a mesh instance showing it
// beside the first picked item and, with "Replace" ticked, the sources
// removed.
#pragma once

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Types.h>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;

namespace morvex {
class Mesh;
class PickableSceneItem;
}  // namespace morvex

class BaseTool : public VantrelTool {
 public:
  using VantrelTool::VantrelTool;
  void Activate() override = 0;
  void Deactivate() override = 0;
  // A label "Replace" and an unticked check box, made on the first call;
  // the editor owns the widget.
  QWidget* GetConfigurationWidget() override;

 protected:
  // Until the options were first shown, "Replace" is not ticked.
  bool ReplaceTicked() const;

  // Writes `compute`'s result into a new mesh registered under the first
  // free name from `name` and shows it through a new mesh instance; the
  // sources go when "Replace" is ticked. A failure or an empty result
  // changes nothing and is logged.
  void Apply(const std::string& name, const std::vector<morvex::PickableSceneItem*>& sources,
             const std::function<void(morvex::Mesh& out)>& compute);
  // Shows a mesh that exists already (a union that keeps a single mesh).
  void Show(morvex::Mesh& mesh, const std::vector<morvex::PickableSceneItem*>& sources);

 private:
  void AddResult(morvex::Mesh& mesh, const std::vector<morvex::PickableSceneItem*>& sources);

  QWidget* options_ = nullptr;
  QCheckBox* replace_ = nullptr;
};

// `name`, or the first of `name`_2, `name`_3, ... that no registered mesh has.
std::string FreeMeshName(const std::string& name);
