// What an animation animates: a property of a scene item, the item held by a
// counted reference so it lives as long as the target.
#pragma once

#include <morvex/Property.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItem.h>

namespace morvex {

class AnimationTarget {
 public:
  AnimationTarget(SceneItem* item = nullptr, AbstractProperty* property = nullptr);  // nulls allowed
  ~AnimationTarget();

  RCPtr<SceneItem> sceneItem_;
  AbstractProperty* sceneItemProperty_;  // not owned: the item's, or its maker's
};

}  // namespace morvex
