// Factories make the scene items of one class and describe them: type,
// CLSID, type name, group name and flags.
#pragma once

#include <cstdint>
#include <string>

#include <morvex/Types.h>

namespace morvex {

class AbstractSceneItemFactory {
 public:
  static const uint8_t IsBranch = 1, IsPickableSceneItem = 2;
  virtual ~AbstractSceneItemFactory();
  virtual SceneItem* Create() = 0;
  virtual const std::string& GetCLSID() const = 0;
  virtual SceneItemType GetType() const = 0;
  virtual const std::string& GetTypeName() const = 0;
  virtual const std::string& GetGroupName() const = 0;
  virtual uint8_t GetFlags() const = 0;
};

template <class T>
class SceneItemFactory : public AbstractSceneItemFactory {
 public:
  SceneItemFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                   const std::string& groupName, uint8_t flags)
      : type_(type), clsid_(clsid), typeName_(typeName), groupName_(groupName), flags_(flags) {}
  // The new item's count is 0: the caller gets no reference.
  SceneItem* Create() override { return new T(*this); }
  const std::string& GetCLSID() const override { return clsid_; }
  SceneItemType GetType() const override { return type_; }
  const std::string& GetTypeName() const override { return typeName_; }
  const std::string& GetGroupName() const override { return groupName_; }
  uint8_t GetFlags() const override { return flags_; }

 private:
  SceneItemType type_;
  std::string clsid_;
  std::string typeName_;
  std::string groupName_;
  uint8_t flags_;
};

}  // namespace morvex
