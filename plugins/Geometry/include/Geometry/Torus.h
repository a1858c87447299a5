#pragma once
// A ring torus around the Z axis: a tube of the minor radius whose centre
// runs on a circle of the major radius.

#include <Geometry/GeometryExport.h>

#include <morvex/PrefabricatedMesh.h>

namespace Geometry {

class GEOMETRY_EXPORT Torus : public morvex::PrefabricatedMesh {
 public:
  explicit Torus(morvex::AbstractSceneItemFactory& factory);
  ~Torus() override;

  // Another torus's parameters and pickable state; anything else changes nothing.
  morvex::SceneItem& operator=(const morvex::SceneItem& other) override;
  Torus& operator=(const Torus& other);

  void Serialize(morvex::Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  void BuildMesh() override;

  float GetMajorRadius() const;
  float GetMinorRadius() const;
  int GetNumMajor() const;
  int GetNumMinor() const;
  // Setters store the value as given and mark the mesh for rebuilding.
  void SetMajorRadius(float radius);
  void SetMinorRadius(float radius);
  void SetNumMajor(int count);
  void SetNumMinor(int count);

 private:
  float majorRadius_;
  float minorRadius_;
  int numMajor_;
  int numMinor_;
};

// Unchecked: the item must be a Torus (null gives null).
GEOMETRY_EXPORT Torus* CastSceneItemToTorus(morvex::SceneItem* item);

}  // namespace Geometry
