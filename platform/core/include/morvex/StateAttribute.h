// Switches one renderer capability (depth test, lighting, blending...) on or
// off where it sits in the scene.
#pragma once

#include <morvex/Property.h>
#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class StateAttribute : public SceneItem {
 public:
  enum class StateType : int {
    UNDEFINED,
    DEPTH_TEST,
    LIGHTING,
    TEXTURE_2D,
    BLENDING,
    CULLING,
    SELECTION,
    POLYGON_OFFSET_FILL,
    POLYGON_OFFSET_LINE,
    POLYGON_OFFSET_POINT
  };
  enum class StateValue : int { ENABLED, DISABLED, UNDEFINED };

  explicit StateAttribute(AbstractSceneItemFactory& factory);
  ~StateAttribute() override;

  StateType GetStateType() const;
  void SetStateType(StateType type);
  StateValue GetStateValue() const;
  void SetStateValue(StateValue value);

  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;  // "StateType", "StateValue"

 private:
  StateType type_ = StateType::UNDEFINED;
  StateValue value_ = StateValue::ENABLED;
};

template <>
struct EnumNames<StateAttribute::StateType> {
  static AbstractEnumProperty::ENUM_NAME_VALUES Get();
};
template <>
struct EnumNames<StateAttribute::StateValue> {
  static AbstractEnumProperty::ENUM_NAME_VALUES Get();
};

StateAttribute* CastSceneItemToStateAttribute(SceneItem* item);

}  // namespace morvex
