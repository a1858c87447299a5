// A closed cone standing on the item's XZ plane: base of radius 0.5 at y = 0,
// apex at (0, 1, 0); size it with the transform's scale.
#pragma once

#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class Cone : public PrefabricatedMesh {
 public:
  explicit Cone(AbstractSceneItemFactory&);
  ~Cone() override;

  void BuildMesh() override;
};

}  // namespace morvex
