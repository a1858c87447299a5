#include <morvex/Property.h>

namespace morvex {

AbstractProperty::AbstractProperty(const std::string& name) : name_(name) {}
AbstractProperty::~AbstractProperty() = default;
void AbstractProperty::SetName(const std::string& name) { name_ = name; }

AbstractEnumProperty::~AbstractEnumProperty() = default;
AbstractProperty::Type AbstractEnumProperty::GetType() const { return ENUM; }

FilePathProperty::FilePathProperty(const std::string& name) : AbstractProperty(name) {}
FilePathProperty::FilePathProperty(const std::string& name, const GetterDelegate& getter, const SetterDelegate& setter,
                                   const std::string& filter)
    : AbstractProperty(name), getter_(getter), setter_(setter), filter_(filter) {}
FilePathProperty::~FilePathProperty() = default;
AbstractProperty::Type FilePathProperty::GetType() const { return FILE_PATH; }
void FilePathProperty::SetValue(const std::string& path) { setter_(path); }

const std::string& FilePathProperty::GetValue() const {
  static const std::string empty;
  return getter_.IsEmpty() ? empty : getter_();
}

const std::string& FilePathProperty::GetFilter() const { return filter_; }

AbstractSceneItemDerivedProperty::AbstractSceneItemDerivedProperty(const std::string& name, SceneItemType type,
                                                                   const std::string& clsidFilter)
    : AbstractProperty(name), itemType_(type), classId_(clsidFilter) {}
AbstractSceneItemDerivedProperty::~AbstractSceneItemDerivedProperty() = default;
AbstractProperty::Type AbstractSceneItemDerivedProperty::GetType() const { return SCENE_ITEM_DERIVED; }

}  // namespace morvex
