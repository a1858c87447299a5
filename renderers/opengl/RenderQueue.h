// The plain render queue: opaque items near to far, then transparent items far
// to near, each drawn on its own with whatever material it applies itself.
#pragma once

#include "RenderQueueBase.h"

#include <vector>

namespace morvex {

class MORVEXGL_EXPORT RenderQueue : public RenderQueueBase {
 public:
  struct Entry {
    PickableSceneItem* item;
    float squaredDistance;
  };

  void Enqueue(PickableSceneItem& item) override;
  // Items attached while it draws wait for the next flush.
  void Flush(double time) override;

 private:
  std::vector<Entry> transparentItems_;
  std::vector<Entry> opaqueItems_;
  // The lists being drawn, swapped with the ones above so that attaching
  // during a flush never touches the vectors being walked.
  std::vector<Entry> drawingTransparent_;
  std::vector<Entry> drawingOpaque_;
};

}  // namespace morvex
