// The source and destination factors blending uses where it sits in the scene.
#pragma once

#include <morvex/Property.h>
#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class BlendFunction : public SceneItem {
 public:
  // Fixed underlying types: scripts pass any number through unchecked.
  enum Factor : int {
    Zero,
    One,
    DestinationColor,
    SourceColor,
    OneMinusDestinationColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    SourceAlphaSaturate
  };

  explicit BlendFunction(AbstractSceneItemFactory& factory);
  ~BlendFunction() override;

  Factor GetSourceFactor() const;
  void SetSourceFactor(Factor factor);
  Factor GetDestinationFactor() const;
  void SetDestinationFactor(Factor factor);

  void Render(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;  // "SourceFactor", "DestinationFactor"

 private:
  Factor source_ = SourceAlpha;
  Factor destination_ = OneMinusSourceAlpha;
};

template <>
struct EnumNames<BlendFunction::Factor> {
  static AbstractEnumProperty::ENUM_NAME_VALUES Get();
};

BlendFunction* CastSceneItemToBlendFunction(SceneItem* item);

}  // namespace morvex
