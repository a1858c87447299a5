#include <morvex/PolygonMode.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

PolygonMode::PolygonMode(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
PolygonMode::~PolygonMode() = default;

int PolygonMode::GetFace() const { return face_; }
void PolygonMode::SetFace(int value) { face_ = value; }
int PolygonMode::GetMode() const { return mode_; }
void PolygonMode::SetMode(int value) { mode_ = value; }

void PolygonMode::Render(double, IRenderer& renderer) { renderer.SetPolygonMode(*this); }

SceneItem& PolygonMode::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* typed = dynamic_cast<const PolygonMode*>(&other)) {
    face_ = typed->face_;
    mode_ = typed->mode_;
  }
  return *this;
}

// After the item record: face, mode (int32).
void PolygonMode::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t face = face_;
  archive.Transfer(face);
  face_ = face;
  int32_t mode = mode_;
  archive.Transfer(mode);
  mode_ = mode;
}

void PolygonMode::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<int>("Face", Delegate0<int>(this, &PolygonMode::GetFace),
                                                Delegate1<int>(this, &PolygonMode::SetFace)));
  properties_->push_back(new TypedProperty<int>("Mode", Delegate0<int>(this, &PolygonMode::GetMode),
                                                Delegate1<int>(this, &PolygonMode::SetMode)));
}

}  // namespace morvex
