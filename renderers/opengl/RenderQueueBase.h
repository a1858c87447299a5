// A queue of pickable items waiting to be drawn at the end of the frame; the
// renderer sends attached items to the active one and flushes it in Flip.
#pragma once

#include "MorvexGLExport.h"

namespace morvex {

class IRenderer;
class PickableSceneItem;

class MORVEXGL_EXPORT RenderQueueBase {
 public:
  virtual ~RenderQueueBase();
  virtual void SetRenderer(IRenderer* renderer);
  // Told false when the queue stops being the active one, true when it becomes active.
  virtual void SetActive(bool active);
  // The queue holds no reference: the item must live until the next flush.
  virtual void Enqueue(PickableSceneItem& item);
  // Draws what was queued and empties the queue; time in milliseconds.
  virtual void Flush(double time);

  IRenderer* GetRenderer() const { return renderer_; }

 protected:
  IRenderer* renderer_ = nullptr;
};

}  // namespace morvex
