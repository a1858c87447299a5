// Turns any plane item into a new rigid-body plane with the same plane
// parameters; putting it in the scene in place of the source is the caller's.
#pragma once

#include <string>

#include <Dynamics/DynamicsExport.h>
#include <Dynamics/RigidBodyPlane.h>
#include <morvex/SceneItemConverter.h>
#include <morvex/SceneItemFactory.h>

namespace morvex {

class MORVEX_DYNAMICS_API PlaneToRigidBodyPlaneConverter : public SceneItemConverter {
 public:
  explicit PlaneToRigidBodyPlaneConverter(SceneItemFactory<RigidBodyPlane>&);
  PlaneToRigidBodyPlaneConverter(const PlaneToRigidBodyPlaneConverter&);
  ~PlaneToRigidBodyPlaneConverter() override;

  bool CanConvert(SceneItem&) const override;
  std::string GetDestinationFactoryName() override;
  // Null when the item is no plane; the source is left unchanged.
  SceneItem* Convert(SceneItem&) override;

 private:
  SceneItemFactory<RigidBodyPlane>* factory_;
};

}  // namespace morvex
