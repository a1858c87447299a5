// The task that, once a scene is loaded, points a loaded animation's target
// at the item saved under an id and at that item's property of a name.
#pragma once

#include <morvex/Animation.h>

namespace morvex {

class TargetSerialiser {
 public:
  TargetSerialiser(Animation& animation, int targetIndex, const tstring& propertyName);
  TargetSerialiser(const TargetSerialiser&);
  virtual ~TargetSerialiser();

  // The target's saved item id resolved through the serialiser; an unknown
  // id or target index, or a destroyed animation, leaves everything as it is.
  virtual void DoTask(SceneSerialiser&);

 private:
  AnimationLink animation_;  // a destroyed animation: the task does nothing
  int targetIndex_;
  tstring propertyName_;
};

}  // namespace morvex
