#include "SeedScenes.h"

#include <cctype>

#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/Light.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/Property.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

namespace fuzzkit {

namespace {

std::string FileName(const std::string& text) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

bool SetInt(morvex::SceneItem& item, const char* name, int value) {
  morvex::AbstractProperty* property = item.GetPropertyByName(name);
  if (property == nullptr || property->GetType() != morvex::AbstractProperty::INT) return false;
  static_cast<morvex::ValueProperty<int>*>(property)->SetValue(value);
  return true;
}

// The offset of the first byte where a and b differ.
size_t FirstDifference(const Bytes& a, const Bytes& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

void WriteItemScenes(const SeedSink& sink) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::SceneItemFactoryManager& factories = sdk.GetFactoryManager();
  morvex::RCPtr<morvex::SceneItem> all(sdk.CreateSceneItem(morvex::SceneItemType::Group));
  auto* group = static_cast<morvex::Group*>(all.get());
  for (int i = 0; i < factories.Count(); ++i) {
    morvex::AbstractSceneItemFactory* factory = factories.ItemAtIndex(i);
    morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(factory->GetType(), "", factory->GetCLSID()));
    if (!item) continue;
    item->SetInstanceName(factory->GetTypeName());
    try {
      sink("item_" + FileName(factory->GetTypeName()), SaveScene(*item));
    } catch (const morvex::Exception&) {
      continue;
    }
    group->InsertChildAtIndex(*item, -1);
  }
  sink("all_items", SaveScene(*all));
  CleanUp();
}

Bytes NestedGroups(int depth) {
  const std::string clsid = "{6A1F3C20-000C-4B7E-9C2D-8E5F4A3B2C0C}";
  Bytes out;
  PutInt32(out, 1);
  PutInt32(out, 0);
  for (int level = 1; level <= depth; ++level) {
    PutInt32(out, static_cast<int32_t>(morvex::SceneItemType::Group));
    PutString(out, clsid);
    PutInt32(out, 1);
    PutInt32(out, 1);
    PutInt32(out, level);
    PutString(out, "");
    out.push_back(2);  // visit children
    PutInt32(out, 0);  // components
    PutInt32(out, level == depth ? 0 : 1);
  }
  PutInt32(out, 0);  // systems
  return out;
}

void WriteReproducers(const SeedSink& sink) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  {
    morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(morvex::SceneItemType::Light));
    auto* light = static_cast<morvex::Light*>(item.get());
    light->SetLightType(morvex::Light::Directional);
    Bytes bytes = SaveScene(*light);
    light->SetLightType(morvex::Light::Spotlight);
    const size_t at = FirstDifference(bytes, SaveScene(*light));
    bytes[at] = 13;
    sink("light_type_13", bytes);
  }
  {
    morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(morvex::SceneItemType::Group));
    Bytes bytes = SaveScene(*item);
    // Version 8, type 4, CLSID 4 + 38, versions 8: the id follows.
    const size_t at = 8 + 4 + 4 + item->GetCLSID().size() + 8;
    Bytes id;
    PutInt32(id, 0x7ffffffe);
    std::copy(id.begin(), id.end(), bytes.begin() + static_cast<long>(at));
    sink("id_7ffffffe", bytes);
  }
  sink("nested_groups_deeper_than_the_limit", NestedGroups(morvex::SceneItem::MaxNestingDepth + 1));
  sink("nested_groups_at_the_limit", NestedGroups(morvex::SceneItem::MaxNestingDepth));
  {
    morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(morvex::SceneItemType::Plane));
    if (auto* plane = dynamic_cast<morvex::PlaneSceneItem*>(item.get())) {
      plane->SetWidthSegments(60000);
      plane->SetDepthSegments(60000);
      sink("plane_60000_by_60000", SaveScene(*plane));
    }
  }
  morvex::SceneItemFactoryManager& factories = sdk.GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) {
    morvex::AbstractSceneItemFactory* factory = factories.ItemAtIndex(i);
    if (factory->GetTypeName() != "Torus") continue;
    morvex::RCPtr<morvex::SceneItem> torus(sdk.CreateSceneItem(factory->GetType(), "", factory->GetCLSID()));
    if (torus && SetInt(*torus, "NumMajor", 2000000000) && SetInt(*torus, "NumMinor", 2000000000)) {
      sink("torus_2e9_by_2e9", SaveScene(*torus));
    }
  }
  CleanUp();
}

}  // namespace fuzzkit
