#pragma once
// A factory that describes an item class of this module that this build does
// not make yet: its CLSID and names are registered, Create gives null.

#include <morvex/SceneItemFactory.h>

#include <string>

namespace morvex {

class ReservedSceneItemFactory : public AbstractSceneItemFactory {
 public:
  ReservedSceneItemFactory(SceneItemType, const std::string& clsid, const std::string& typeName,
                           const std::string& groupName, uint8_t flags);
  SceneItem* Create() override;
  const std::string& GetCLSID() const override;
  SceneItemType GetType() const override;
  const std::string& GetTypeName() const override;
  const std::string& GetGroupName() const override;
  uint8_t GetFlags() const override;

 private:
  SceneItemType type_;
  std::string clsid_;
  std::string typeName_;
  std::string groupName_;
  uint8_t flags_;
};

}  // namespace morvex
