#include "CoreFactories.h"

#include <memory>
#include <vector>

#include <morvex/Billboard.h>
#include <morvex/BlendFunction.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/CellShader.h>
#include <morvex/Circle.h>
#include <morvex/ClearColor.h>
#include <morvex/Color.h>
#include <morvex/Cone.h>
#include <morvex/CullFace.h>
#include <morvex/Cylinder.h>
#include <morvex/DepthFunction.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Group.h>
#include <morvex/Light.h>
#include <morvex/LightModel.h>
#include <morvex/Material.h>
#include <morvex/MeshInstance.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/PolygonMode.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/ShadeModel.h>
#include <morvex/SimpleShader.h>
#include <morvex/SphereSceneItem.h>
#include <morvex/TextureInstance.h>

namespace morvex {

namespace {

constexpr uint8_t kBranch = AbstractSceneItemFactory::IsBranch;
constexpr uint8_t kPickable = AbstractSceneItemFactory::IsPickableSceneItem;

template <class T>
std::unique_ptr<AbstractSceneItemFactory> Make(SceneItemType type, const char* clsid, const char* typeName,
                                               uint8_t flags) {
  return std::make_unique<SceneItemFactory<T>>(type, clsid, typeName, "Core", flags);
}

// Made once and kept for the life of the process: items hold references to
// their factories, and the SDK lists them again after every reset.
const std::vector<std::unique_ptr<AbstractSceneItemFactory>>& CoreFactories() {
  static const std::vector<std::unique_ptr<AbstractSceneItemFactory>> factories = [] {
    std::vector<std::unique_ptr<AbstractSceneItemFactory>> f;
    f.push_back(Make<Camera>(SceneItemType::Camera, "{6A1F3C20-0001-4B7E-9C2D-8E5F4A3B2C01}", "Camera", kBranch));
    f.push_back(Make<Light>(SceneItemType::Light, "{6A1F3C20-0003-4B7E-9C2D-8E5F4A3B2C03}", "Light", kPickable));
    f.push_back(Make<Material>(SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}", "Material", kBranch));
    f.push_back(
        Make<SphereSceneItem>(SceneItemType::Sphere, "{6A1F3C20-0006-4B7E-9C2D-8E5F4A3B2C06}", "Sphere", kPickable));
    f.push_back(Make<BoxSceneItem>(SceneItemType::BoxSceneItem, "{6A1F3C20-000B-4B7E-9C2D-8E5F4A3B2C0B}",
                                   "BoxSceneItem", kPickable));
    f.push_back(Make<Group>(SceneItemType::Group, "{6A1F3C20-000C-4B7E-9C2D-8E5F4A3B2C0C}", "Group", kBranch));
    f.push_back(Make<ClearColor>(SceneItemType::ClearColor, "{6A1F3C20-000F-4B7E-9C2D-8E5F4A3B2C0F}", "ClearColor", 0));
    f.push_back(Make<BlendFunction>(SceneItemType::BlendFunction, "{6A1F3C20-0011-4B7E-9C2D-8E5F4A3B2C11}",
                                    "BlendFunction", 0));
    f.push_back(Make<FirstPersonCamera>(SceneItemType::FirstPersonCamera, "{6A1F3C20-0014-4B7E-9C2D-8E5F4A3B2C14}",
                                        "FirstPersonCamera", kBranch));
    f.push_back(Make<LightModel>(SceneItemType::LightModel, "{6A1F3C20-0016-4B7E-9C2D-8E5F4A3B2C16}", "LightModel", 0));
    f.push_back(
        Make<PolygonMode>(SceneItemType::PolygonMode, "{6A1F3C20-0018-4B7E-9C2D-8E5F4A3B2C18}", "PolygonMode", 0));
    f.push_back(Make<CullFace>(SceneItemType::CullFace, "{6A1F3C20-0019-4B7E-9C2D-8E5F4A3B2C19}", "CullFace", 0));
    f.push_back(
        Make<PlaneSceneItem>(SceneItemType::Plane, "{6A1F3C20-001A-4B7E-9C2D-8E5F4A3B2C1A}", "Plane", kPickable));
    f.push_back(Make<MeshInstance>(SceneItemType::MeshInstance, "{6A1F3C20-001B-4B7E-9C2D-8E5F4A3B2C1B}",
                                   "MeshInstance", kPickable));
    f.push_back(Make<ShadeModel>(SceneItemType::ShadeModel, "{6A1F3C20-001E-4B7E-9C2D-8E5F4A3B2C1E}", "ShadeModel", 0));
    f.push_back(Make<DepthFunction>(SceneItemType::DepthFunction, "{6A1F3C20-0023-4B7E-9C2D-8E5F4A3B2C23}",
                                    "DepthFunction", 0));
    f.push_back(Make<Color>(SceneItemType::Color, "{6A1F3C20-0024-4B7E-9C2D-8E5F4A3B2C24}", "Color", 0));
    f.push_back(Make<Circle>(SceneItemType::Circle, "{6A1F3C20-0027-4B7E-9C2D-8E5F4A3B2C27}", "Circle", kPickable));
    f.push_back(
        Make<CellShader>(SceneItemType::CellShader, "{6A1F3C20-002A-4B7E-9C2D-8E5F4A3B2C2A}", "CellShader", kBranch));
    f.push_back(
        Make<Billboard>(SceneItemType::Billboard, "{6A1F3C20-0030-4B7E-9C2D-8E5F4A3B2C30}", "Billboard", kPickable));
    f.push_back(Make<Cone>(SceneItemType::Cone, "{6A1F3C20-0031-4B7E-9C2D-8E5F4A3B2C31}", "Cone", kPickable));
    f.push_back(Make<TextureInstance>(SceneItemType::TextureInstance, "{6A1F3C20-0032-4B7E-9C2D-8E5F4A3B2C32}",
                                      "TextureInstance", 0));
    f.push_back(
        Make<Cylinder>(SceneItemType::Cylinder, "{6A1F3C20-0033-4B7E-9C2D-8E5F4A3B2C33}", "Cylinder", kPickable));
    f.push_back(Make<SimpleShader>(SceneItemType::SimpleShader, "{6A1F3C20-0037-4B7E-9C2D-8E5F4A3B2C37}",
                                   "SimpleShader", kBranch));
    return f;
  }();
  return factories;
}

}  // namespace

void RegisterCoreFactories(SceneItemFactoryManager& manager) {
  for (const auto& factory : CoreFactories()) manager.Add(*factory);
}

}  // namespace morvex
