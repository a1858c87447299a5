// A textured quad of a width and a height centred on the item's origin and
// facing +Z, with texture coordinates from a lower to an upper corner.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class Billboard : public PrefabricatedMesh {
 public:
  // 1 x 1, texture coordinates (0, 0) to (1, 1).
  explicit Billboard(AbstractSceneItemFactory&);
  Billboard& operator=(const Billboard&);
  ~Billboard() override;

  void SetWidth(float);
  float GetWidth() const;
  void SetHeight(float);
  float GetHeight() const;
  void SetMinUV(const Vector2&);
  const Vector2& GetMinUV() const;
  void SetMaxUV(const Vector2&);
  const Vector2& GetMaxUV() const;

  SceneItem& operator=(const SceneItem&) override;
  void ExtendPropertyMap() override;
  void BuildMesh() override;
  void Serialize(Archive&) override;

 private:
  float width_ = 1.0f;
  float height_ = 1.0f;
  Vector2 minUV_{0.0f, 0.0f};
  Vector2 maxUV_{1.0f, 1.0f};
};

}  // namespace morvex
