// A thin flat ring in the item's XZ plane (from 0.95 of the radius to the
// radius), used for rotation handles and markers.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class Circle : public PrefabricatedMesh {
 public:
  // Centre at the origin, radius 1, 32 segments.
  explicit Circle(AbstractSceneItemFactory&);
  Circle& operator=(const Circle&);
  ~Circle() override;

  void Init(const Vector3& centre, float radius, int segments);
  void SetCentre(const Vector3&);
  const Vector3& GetCentre() const;
  void SetRadius(float);
  float GetRadius() const;
  // Stored as given; fewer than 3 build a ring of 3.
  void SetSegments(int);
  int GetSegments() const;

  SceneItem& operator=(const SceneItem&) override;
  void ExtendPropertyMap() override;
  void BuildMesh() override;
  void Serialize(Archive&) override;

 private:
  Vector3 centre_;
  float radius_ = 1.0f;
  int segments_ = 32;
};

Circle* CastSceneItemToCircle(SceneItem*);

}  // namespace morvex
