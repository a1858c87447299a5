#pragma once
// An open cylinder or cone along +Z, from the base ring at z = 0 to the top
// ring at z = length, without caps.

#include <Geometry/GeometryExport.h>

#include <morvex/PrefabricatedMesh.h>

namespace Geometry {

class GEOMETRY_EXPORT Cylinder : public morvex::PrefabricatedMesh {
 public:
  explicit Cylinder(morvex::AbstractSceneItemFactory& factory);
  ~Cylinder() override;

  // Another cylinder's parameters and pickable state; anything else changes nothing.
  morvex::SceneItem& operator=(const morvex::SceneItem& other) override;
  Cylinder& operator=(const Cylinder& other);

  void Serialize(morvex::Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  void BuildMesh() override;

  float GetBaseRadius() const;
  float GetTopRadius() const;
  float GetLength() const;
  int GetStacks() const;
  int GetSlices() const;
  // Setters store the value as given and mark the mesh for rebuilding.
  void SetBaseRadius(float radius);
  void SetTopRadius(float radius);
  void SetLength(float length);
  void SetStacks(int stacks);
  void SetSlices(int slices);

 private:
  float baseRadius_;
  float topRadius_;
  float length_;
  int stacks_;
  int slices_;
};

// Unchecked: the item must be a Cylinder (null gives null).
GEOMETRY_EXPORT Cylinder* CastSceneItemToCylinder(morvex::SceneItem* item);

}  // namespace Geometry
