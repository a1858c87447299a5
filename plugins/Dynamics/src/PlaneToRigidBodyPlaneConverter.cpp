#include <Dynamics/PlaneToRigidBodyPlaneConverter.h>

#include <morvex/Exception.h>
#include <morvex/SDK.h>

namespace morvex {

namespace {

const char* const kSourceFile = "PlaneToRigidBodyPlaneConverter.cpp";

}  // namespace

PlaneToRigidBodyPlaneConverter::PlaneToRigidBodyPlaneConverter(SceneItemFactory<RigidBodyPlane>& factory)
    : factory_(&factory) {}

PlaneToRigidBodyPlaneConverter::PlaneToRigidBodyPlaneConverter(const PlaneToRigidBodyPlaneConverter&) = default;

PlaneToRigidBodyPlaneConverter::~PlaneToRigidBodyPlaneConverter() = default;

bool PlaneToRigidBodyPlaneConverter::CanConvert(SceneItem& item) const {
  return dynamic_cast<PlaneSceneItem*>(&item) != nullptr;
}

std::string PlaneToRigidBodyPlaneConverter::GetDestinationFactoryName() { return factory_->GetTypeName(); }

SceneItem* PlaneToRigidBodyPlaneConverter::Convert(SceneItem& item) {
  auto* source = dynamic_cast<PlaneSceneItem*>(&item);
  if (source == nullptr) return nullptr;
  const std::string& clsid = factory_->GetCLSID();
  SceneItem* made = SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", clsid);
  auto* plane = dynamic_cast<PlaneSceneItem*>(made);
  if (plane == nullptr) {
    // Handing back null would read as "not a plane"; a missing factory is a setup fault.
    if (made != nullptr) made->Destroy();
    MORVEX_THROW("PlaneToRigidBodyPlaneConverter: no plane factory is registered with CLSID \"" + clsid + "\"");
  }
  plane->SetNormal(source->GetNormal());
  plane->SetDistance(source->GetDistance());
  plane->SetWidth(source->GetWidth());
  plane->SetWidthSegments(source->GetWidthSegments());
  plane->SetPlaneDepth(source->GetPlaneDepth());
  plane->SetDepthSegments(source->GetDepthSegments());
  // The new plane stands in for the source, so it keeps the source's place.
  plane->SetTransform(source->GetTransform());
  return plane;
}

}  // namespace morvex
