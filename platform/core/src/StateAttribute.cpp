#include <morvex/StateAttribute.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>

#include "RecordFields.h"

namespace morvex {

using Type = StateAttribute::StateType;
using Value = StateAttribute::StateValue;

AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<Type>::Get() {
  return {{"UNDEFINED", static_cast<int>(Type::UNDEFINED)},
          {"DEPTH_TEST", static_cast<int>(Type::DEPTH_TEST)},
          {"LIGHTING", static_cast<int>(Type::LIGHTING)},
          {"TEXTURE_2D", static_cast<int>(Type::TEXTURE_2D)},
          {"BLENDING", static_cast<int>(Type::BLENDING)},
          {"CULLING", static_cast<int>(Type::CULLING)},
          {"SELECTION", static_cast<int>(Type::SELECTION)},
          {"POLYGON_OFFSET_FILL", static_cast<int>(Type::POLYGON_OFFSET_FILL)},
          {"POLYGON_OFFSET_LINE", static_cast<int>(Type::POLYGON_OFFSET_LINE)},
          {"POLYGON_OFFSET_POINT", static_cast<int>(Type::POLYGON_OFFSET_POINT)}};
}

AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<Value>::Get() {
  return {{"ENABLED", static_cast<int>(Value::ENABLED)},
          {"DISABLED", static_cast<int>(Value::DISABLED)},
          {"UNDEFINED", static_cast<int>(Value::UNDEFINED)}};
}

StateAttribute::StateAttribute(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
StateAttribute::~StateAttribute() = default;

StateAttribute::StateType StateAttribute::GetStateType() const { return type_; }
void StateAttribute::SetStateType(StateType type) { type_ = type; }
StateAttribute::StateValue StateAttribute::GetStateValue() const { return value_; }
void StateAttribute::SetStateValue(StateValue value) { value_ = value; }

void StateAttribute::Render(double, IRenderer& renderer) { renderer.SetStateAttribute(*this); }

SceneItem& StateAttribute::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* state = dynamic_cast<const StateAttribute*>(&other)) {
    type_ = state->type_;
    value_ = state->value_;
  }
  return *this;
}

// After the item record: state type, state value.
void StateAttribute::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  record::TransferEnum(archive, type_);
  record::TransferEnum(archive, value_);
}

void StateAttribute::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new EnumProperty<StateType>("StateType",
                                                     Delegate0<StateType>(this, &StateAttribute::GetStateType),
                                                     Delegate1<StateType>(this, &StateAttribute::SetStateType)));
  properties_->push_back(new EnumProperty<StateValue>("StateValue",
                                                      Delegate0<StateValue>(this, &StateAttribute::GetStateValue),
                                                      Delegate1<StateValue>(this, &StateAttribute::SetStateValue)));
}

StateAttribute* CastSceneItemToStateAttribute(SceneItem* item) { return dynamic_cast<StateAttribute*>(item); }

}  // namespace morvex
