// A branch that places its children with its own transform: it multiplies the
// renderer's current matrix while its subtree is drawn.
#pragma once

#include <morvex/BranchSceneItem.h>
#include <morvex/Signal.h>
#include <morvex/Transform.h>

namespace morvex {

class TransformSceneItem : public BranchSceneItem {
 public:
  explicit TransformSceneItem(AbstractSceneItemFactory&);
  ~TransformSceneItem() override;

  virtual void SetTransform(const Transform&);  // stores, then emits transformChanged_
  virtual const Transform& GetTransform() const;
  void Render(double time, IRenderer&) override;      // PushMatrix, MultiplyMatrix
  void RenderPost(double time, IRenderer&) override;  // PopMatrix
  void ExtendPropertyMap() override;                  // adds "Transform"
  void ExtendSignalMap() override;                    // adds transformChanged_

  VoidSignalForSceneItem transformChanged_;

 private:
  Transform transform_;
};

TransformSceneItem* CastSceneItemToTransformSceneItem(SceneItem*);  // another class: null

}  // namespace morvex
