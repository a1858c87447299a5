#include <morvex/ClearColor.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

#include "RecordFields.h"

namespace morvex {

ClearColor::ClearColor(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
ClearColor::~ClearColor() = default;

const Vector4& ClearColor::GetColor() const { return colour_; }
void ClearColor::SetColor(const Vector4& colour) { colour_ = colour; }

void ClearColor::Render(double, IRenderer& renderer) { renderer.SetClearColor(colour_); }

// The clear colour applies to the next frame's clear; nothing to put back.
void ClearColor::ResetRendererState(IRenderer& renderer) { SceneItem::ResetRendererState(renderer); }

SceneItem& ClearColor::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* colour = dynamic_cast<const ClearColor*>(&other)) colour_ = colour->colour_;
  return *this;
}

// After the item record: the colour (four floats).
void ClearColor::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  record::TransferVector4(archive, colour_);
}

void ClearColor::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Vector4&, AbstractProperty::RGBA>(
      "Color", Delegate0<const Vector4&>(this, &ClearColor::GetColor),
      Delegate1<const Vector4&>(this, &ClearColor::SetColor)));
}

ClearColor* CastSceneItemToClearColor(SceneItem* item) { return dynamic_cast<ClearColor*>(item); }

}  // namespace morvex
