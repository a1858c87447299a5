#include <morvex/Color.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

Color::Color(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
Color::~Color() = default;

const Vector3& Color::GetColor() const { return colour_; }
void Color::SetColor(const Vector3& colour) { colour_ = colour; }

void Color::Render(double, IRenderer& renderer) { renderer.SetColor(colour_); }

// White is the renderer's starting colour: what follows is not tinted.
void Color::ResetRendererState(IRenderer& renderer) { renderer.SetColor(Vector3(1.0f, 1.0f, 1.0f)); }

SceneItem& Color::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* colour = dynamic_cast<const Color*>(&other)) colour_ = colour->colour_;
  return *this;
}

// After the item record: the colour (three floats).
void Color::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  archive.Transfer(colour_);
}

void Color::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::RGB>(
      "Color", Delegate0<const Vector3&>(this, &Color::GetColor), Delegate1<const Vector3&>(this, &Color::SetColor)));
}

Color* CastSceneItemToColor(SceneItem* item) { return dynamic_cast<Color*>(item); }

}  // namespace morvex
