// An axis-aligned box between two corners, in item space.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class BoxSceneItem : public PrefabricatedMesh {
 public:
  // The box from (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  explicit BoxSceneItem(AbstractSceneItemFactory&);
  BoxSceneItem& operator=(const BoxSceneItem&);
  ~BoxSceneItem() override;

  // A box of these extents centred on the origin.
  void Init(float width, float height, float depth);
  void Init(const Vector3& min, const Vector3& max);
  // A cube of this edge length around the centre.
  void Init(const Vector3& centre, float edge);
  void SetMin(const Vector3&);
  void SetMax(const Vector3&);
  const Vector3& GetMin() const;
  const Vector3& GetMax() const;

  SceneItem& operator=(const SceneItem&) override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;
  // Six faces of two triangles each, normals outward.
  void BuildMesh() override;
  void Serialize(Archive&) override;

 private:
  Vector3 min_{-0.5f, -0.5f, -0.5f};
  Vector3 max_{0.5f, 0.5f, 0.5f};
};

BoxSceneItem* CastSceneItemToBoxSceneItem(SceneItem*);

}  // namespace morvex
