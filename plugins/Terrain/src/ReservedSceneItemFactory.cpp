#include "ReservedSceneItemFactory.h"

namespace morvex {

ReservedSceneItemFactory::ReservedSceneItemFactory(SceneItemType type, const std::string& clsid,
                                                   const std::string& typeName, const std::string& groupName,
                                                   uint8_t flags)
    : type_(type), clsid_(clsid), typeName_(typeName), groupName_(groupName), flags_(flags) {}

SceneItem* ReservedSceneItemFactory::Create() { return nullptr; }

const std::string& ReservedSceneItemFactory::GetCLSID() const { return clsid_; }

SceneItemType ReservedSceneItemFactory::GetType() const { return type_; }

const std::string& ReservedSceneItemFactory::GetTypeName() const { return typeName_; }

const std::string& ReservedSceneItemFactory::GetGroupName() const { return groupName_; }

uint8_t ReservedSceneItemFactory::GetFlags() const { return flags_; }

}  // namespace morvex
