#include <morvex/CullFace.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

CullFace::CullFace(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
CullFace::~CullFace() = default;

int CullFace::GetFace() const { return face_; }
void CullFace::SetFace(int value) { face_ = value; }

void CullFace::Render(double, IRenderer& renderer) { renderer.SetCullFace(*this); }

SceneItem& CullFace::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* typed = dynamic_cast<const CullFace*>(&other)) {
    face_ = typed->face_;
  }
  return *this;
}

// After the item record: face (int32).
void CullFace::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t face = face_;
  archive.Transfer(face);
  face_ = face;
}

void CullFace::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<int>("Face", Delegate0<int>(this, &CullFace::GetFace),
                                                Delegate1<int>(this, &CullFace::SetFace)));
}

}  // namespace morvex
