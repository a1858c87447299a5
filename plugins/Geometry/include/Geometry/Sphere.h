#pragma once
// A sphere around the item's origin with its poles on the Z axis, built from
// stacks (rings from pole to pole) and slices (around the axis).

#include <Geometry/GeometryExport.h>

#include <morvex/PrefabricatedMesh.h>

namespace Geometry {

class GEOMETRY_EXPORT Sphere : public morvex::PrefabricatedMesh {
 public:
  explicit Sphere(morvex::AbstractSceneItemFactory& factory);
  ~Sphere() override;

  // Another sphere's parameters and pickable state; anything else changes nothing.
  morvex::SceneItem& operator=(const morvex::SceneItem& other) override;
  Sphere& operator=(const Sphere& other);

  void Serialize(morvex::Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  void BuildMesh() override;

  float GetRadius() const;
  int GetStacks() const;
  int GetSlices() const;
  // Setters store the value as given and mark the mesh for rebuilding.
  void SetRadius(float radius);
  void SetStacks(int stacks);
  void SetSlices(int slices);

 private:
  float radius_;
  int stacks_;
  int slices_;
};

// Unchecked: the item must be a Sphere (null gives null).
GEOMETRY_EXPORT Sphere* CastSceneItemToSphere(morvex::SceneItem* item);

}  // namespace Geometry
