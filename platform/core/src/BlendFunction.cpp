#include <morvex/BlendFunction.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>

#include "RecordFields.h"

namespace morvex {

AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<BlendFunction::Factor>::Get() {
  return {{"Zero", BlendFunction::Zero},
          {"One", BlendFunction::One},
          {"DestinationColor", BlendFunction::DestinationColor},
          {"SourceColor", BlendFunction::SourceColor},
          {"OneMinusDestinationColor", BlendFunction::OneMinusDestinationColor},
          {"OneMinusSourceColor", BlendFunction::OneMinusSourceColor},
          {"SourceAlpha", BlendFunction::SourceAlpha},
          {"OneMinusSourceAlpha", BlendFunction::OneMinusSourceAlpha},
          {"DestinationAlpha", BlendFunction::DestinationAlpha},
          {"OneMinusDestinationAlpha", BlendFunction::OneMinusDestinationAlpha},
          {"SourceAlphaSaturate", BlendFunction::SourceAlphaSaturate}};
}

BlendFunction::BlendFunction(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
BlendFunction::~BlendFunction() = default;

BlendFunction::Factor BlendFunction::GetSourceFactor() const { return source_; }
void BlendFunction::SetSourceFactor(Factor factor) { source_ = factor; }
BlendFunction::Factor BlendFunction::GetDestinationFactor() const { return destination_; }
void BlendFunction::SetDestinationFactor(Factor factor) { destination_ = factor; }

void BlendFunction::Render(double, IRenderer& renderer) { renderer.SetBlendFunction(*this); }

// The renderer keeps no record of the previous factors, so there is nothing
// to put back.
void BlendFunction::ResetRendererState(IRenderer& renderer) { SceneItem::ResetRendererState(renderer); }

SceneItem& BlendFunction::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* blend = dynamic_cast<const BlendFunction*>(&other)) {
    source_ = blend->source_;
    destination_ = blend->destination_;
  }
  return *this;
}

// After the item record: source factor, destination factor.
void BlendFunction::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  record::TransferEnum(archive, source_, SourceAlphaSaturate + 1, "source factor", *this);
  record::TransferEnum(archive, destination_, SourceAlphaSaturate + 1, "destination factor", *this);
}

void BlendFunction::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new EnumProperty<Factor>("SourceFactor",
                                                  Delegate0<Factor>(this, &BlendFunction::GetSourceFactor),
                                                  Delegate1<Factor>(this, &BlendFunction::SetSourceFactor)));
  properties_->push_back(new EnumProperty<Factor>("DestinationFactor",
                                                  Delegate0<Factor>(this, &BlendFunction::GetDestinationFactor),
                                                  Delegate1<Factor>(this, &BlendFunction::SetDestinationFactor)));
}

BlendFunction* CastSceneItemToBlendFunction(SceneItem* item) { return dynamic_cast<BlendFunction*>(item); }

}  // namespace morvex
