#include "AddTool.h"

#include <morvexeditorlib/CameraView.h>
#include "GizmoMath.h"

#include <morvexeditorlib/Vantrel.h>

#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/IRenderer.h>
#include <morvex/Mesh.h>
#include <morvex/PickableManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/Surface.h>

#include <QComboBox>
#include <QVariant>
#include <QtGlobal>

using morvex::Vector3;
using namespace edittools;

namespace {

// The chosen factory is a plain pointer into the SDK's list: it is used only
// while the list still holds it (a plug-in unloaded meanwhile takes it away).
bool IsListed(morvex::AbstractSceneItemFactory* factory) {
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i)
    if (factories[i] == factory) return true;
  return false;
}

}  // namespace

AddTool::AddTool() : VantrelTool("Add", "Edit", ":/add.png") {
  SetHelpText("LMB to add. Change object type via tool options.");
}

void AddTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void AddTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum) { addPending_ = true; }

void AddTool::Activate() {
  VantrelTool::Activate();
  morvex::CameraManager::GetInstance().SetCaptureInput(false);
}

void AddTool::Deactivate() {
  VantrelTool::Deactivate();
  morvex::CameraManager::GetInstance().SetCaptureInput(true);
}

bool AddTool::IsCheckable() { return true; }

QWidget* AddTool::GetConfigurationWidget() {
  if (options_) return options_;
  options_ = new QComboBox();
  connect(options_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddTool::OnFactoryChanged);
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) {
    morvex::AbstractSceneItemFactory* factory = factories[i];
    if (!factory) continue;
    const bool listed = factory->GetFlags() & morvex::AbstractSceneItemFactory::IsPickableSceneItem;
    if (listed)
      options_->addItem(QString::fromStdString(factory->GetTypeName()),
                        QVariant::fromValue(static_cast<void*>(factory)));
    if (factory->GetType() == morvex::SceneItemType::BoxSceneItem) {
      selectedFactory_ = factory;
      if (listed) options_->setCurrentIndex(options_->count() - 1);
    }
  }
  return options_;
}

void AddTool::OnFactoryChanged(int index) {
  if (!options_) return;
  const QVariant data = options_->itemData(index, Qt::UserRole);
  if (!data.isValid()) return;
  selectedFactory_ = static_cast<morvex::AbstractSceneItemFactory*>(data.value<void*>());
}

void AddTool::Render(double timeMs, morvex::IRenderer& renderer) {
  VantrelTool::Render(timeMs, renderer);
  if (!addPending_) return;
  addPending_ = false;
  morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera();
  const int x = static_cast<int>(mouseX_), y = static_cast<int>(mouseY_);
  morvex::PickableSceneItem* hit = nullptr;
  Vector3 nearPoint(0.0f), farPoint(0.0f);
  {
    // The ray and the pick both see the view the scene is drawn under.
    CameraView view(renderer, camera);
    hit = morvex::PickableManager::GetInstance().PickableAtLocation(timeMs, renderer, x, y, true, true);
    if (hit) {
      nearPoint = renderer.Unproject(x, y, 0.0f);
      farPoint = renderer.Unproject(x, y, 1.0f);
    }
  }
  Vector3 p(0.0f);
  if (hit) {
    auto* surface = dynamic_cast<morvex::Surface*>(hit);
    if (auto* meshItem = dynamic_cast<morvex::AbstractMeshSceneItem*>(hit)) {
      morvex::Mesh* mesh = meshItem->GetMesh();
      if (mesh && camera) {
        const morvex::Matrix4& toLocal = hit->GetWorldMatrixInverse();
        Vector3 localHit;
        if (mesh->LineTest(ApplyToPoint(toLocal, nearPoint), ApplyToPoint(toLocal, farPoint), localHit))
          p = ApplyToPoint(hit->GetWorldMatrix(), localHit);
      }
    } else if (surface && camera) {
      // A terrain is a surface without a mesh item base; its own line test
      // answers in world coordinates.
      Vector3 worldHit;
      if (surface->LineTest(nearPoint, farPoint, worldHit)) p = worldHit;
    }
    if (surface) surface->AdjustPoint(p);
  }
  if (!selectedFactory_) return;
  if (!IsListed(selectedFactory_)) {
    qWarning("Add: the chosen item factory is no longer registered; nothing was added");
    selectedFactory_ = nullptr;
    return;
  }
  morvex::SceneItem* item =
      morvex::SDK::GetInstance().CreateSceneItem(selectedFactory_->GetType(), "", selectedFactory_->GetCLSID());
  if (!item) return;
  if (auto* pickable = dynamic_cast<morvex::PickableSceneItem*>(item)) pickable->SetTransformPosition(p);
  morvex::SceneItem* parent = hit ? static_cast<morvex::SceneItem*>(hit->GetParent()) : camera;
  if (GetVantrel()) GetVantrel()->AddSceneItem(item, parent);
}
