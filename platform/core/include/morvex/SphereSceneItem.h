// A sphere of a centre and a radius, in item space, drawn as a UV sphere.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class SphereSceneItem : public PrefabricatedMesh {
 public:
  // Centre at the origin, radius 1.
  explicit SphereSceneItem(AbstractSceneItemFactory&);
  SphereSceneItem& operator=(const SphereSceneItem&);
  ~SphereSceneItem() override;

  void SetCenter(const Vector3&);
  const Vector3& GetCenter() const;
  void SetRadius(float);
  float GetRadius() const;
  // Whether a world-space point lies in the sphere (surface included).
  bool PointTest(const Vector3&) const;

  SceneItem& operator=(const SceneItem&) override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;
  void BuildMesh() override;
  void Serialize(Archive&) override;

 private:
  Vector3 center_;
  float radius_ = 1.0f;
};

SphereSceneItem* CastSceneItemToSphereSceneItem(SceneItem*);

}  // namespace morvex
