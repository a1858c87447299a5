#include "BaseTool.h"

#include <morvexeditorlib/Vantrel.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/MeshManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace {

bool Contains(const std::vector<morvex::PickableSceneItem*>& items, const morvex::SceneItem* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The item an item hangs from: its place in the tree, or the item it is embedded in.
const morvex::SceneItem* Above(const morvex::SceneItem* item) {
  if (const morvex::SceneItem* parent = item->GetParent()) return parent;
  return item->GetEmbeddedParent();
}

// Whether a removed source lies above `item`: removing it takes `item` too.
bool UnderARemovedItem(const morvex::SceneItem* item, const std::vector<morvex::PickableSceneItem*>& removed) {
  for (const morvex::SceneItem* up = Above(item); up; up = Above(up))
    if (Contains(removed, up)) return true;
  return false;
}

}  // namespace

std::string FreeMeshName(const std::string& name) {
  morvex::MeshManager& meshes = morvex::MeshManager::GetInstance();
  if (!meshes.MeshWithName(name)) return name;
  for (int n = 2;; ++n) {
    const std::string candidate = name + "_" + std::to_string(n);
    if (!meshes.MeshWithName(candidate)) return candidate;
  }
}

QWidget* BaseTool::GetConfigurationWidget() {
  if (options_) return options_;
  options_ = new QWidget();
  auto* layout = new QHBoxLayout(options_);
  layout->addWidget(new QLabel("Replace", options_));
  replace_ = new QCheckBox(options_);
  replace_->setChecked(false);
  layout->addWidget(replace_);
  return options_;
}

bool BaseTool::ReplaceTicked() const { return replace_ && replace_->isChecked(); }

void BaseTool::Apply(const std::string& name, const std::vector<morvex::PickableSceneItem*>& sources,
                     const std::function<void(morvex::Mesh& out)>& compute) {
  morvex::MeshManager& meshes = morvex::MeshManager::GetInstance();
  // The operations add to their output mesh: it is always a new one, so a
  // repeated operation or a source named like the result never grows.
  morvex::RCPtr<morvex::Mesh> out(new morvex::Mesh());
  out->SetName(FreeMeshName(name));
  meshes.Add(out.get());
  try {
    compute(*out);
  } catch (const std::exception& error) {
    meshes.Remove(*out);
    qWarning("%s: the operation failed: %s", qUtf8Printable(GetName()), error.what());
    return;
  }
  if (out->GetFaceCount() == 0) {
    meshes.Remove(*out);
    qWarning("%s: the result is empty; nothing was added or removed", qUtf8Printable(GetName()));
    return;
  }
  AddResult(*out, sources);
}

void BaseTool::Show(morvex::Mesh& mesh, const std::vector<morvex::PickableSceneItem*>& sources) {
  AddResult(mesh, sources);
}

void BaseTool::AddResult(morvex::Mesh& mesh, const std::vector<morvex::PickableSceneItem*>& sources) {
  Vantrel* editor = GetVantrel();
  if (!editor || sources.empty()) return;
  const bool replace = ReplaceTicked();
  // Every source stays alive until the last is handled, whichever holds which.
  std::vector<morvex::RCPtr<morvex::PickableSceneItem>> held;
  for (morvex::PickableSceneItem* source : sources) held.emplace_back(source);

  auto* instance = static_cast<morvex::MeshInstance*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::MeshInstance));
  instance->SetMesh(&mesh);
  // The result goes beside the first source, but never under a source that
  // is about to be removed with everything below it.
  morvex::SceneItem* parent = sources.front()->GetParent();
  if (replace && UnderARemovedItem(sources.front(), sources)) {
    // Above the topmost removed source over the first one.
    const morvex::SceneItem* topmost = nullptr;
    for (const morvex::SceneItem* up = Above(sources.front()); up; up = Above(up))
      if (Contains(sources, up)) topmost = up;
    parent = topmost->GetParent();
  }
  editor->AddSceneItem(instance, parent);
  if (!replace) return;
  for (morvex::PickableSceneItem* source : sources) {
    // A source below another source goes with it.
    if (UnderARemovedItem(source, sources)) continue;
    editor->RemoveSceneItem(source);
  }
}
