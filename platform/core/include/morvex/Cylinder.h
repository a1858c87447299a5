// An open tube along the item's +Y axis from y = 0 to its height, with a
// bottom radius A and a top radius B.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class Cylinder : public PrefabricatedMesh {
 public:
  // Height 1, both radii 0.5.
  explicit Cylinder(AbstractSceneItemFactory&);
  Cylinder& operator=(const Cylinder&);
  ~Cylinder() override;

  void SetHeight(float);
  float GetHeight() const;
  // Bottom radius.
  void SetA(float);
  float GetA() const;
  // Top radius.
  void SetB(float);
  float GetB() const;

  SceneItem& operator=(const SceneItem&) override;
  void ExtendPropertyMap() override;
  void BuildMesh() override;
  void Serialize(Archive&) override;

 private:
  float height_ = 1.0f;
  float a_ = 0.5f;
  float b_ = 0.5f;
};

}  // namespace morvex
