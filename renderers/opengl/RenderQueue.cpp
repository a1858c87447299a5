#include "RenderQueue.h"

#include "ActiveCamera.h"

#include <morvex/IRenderer.h>

#include <algorithm>
#include <cmath>

namespace morvex {

void RenderQueue::Enqueue(PickableSceneItem& item) {
  const PickableSceneItem::RenderKeyFields& fields = item.GetRenderKeyFields();
  float squaredDistance = SquaredDistanceFromActiveCamera(fields.worldPosition);
  // A distance that is not a number would break the sort's ordering.
  if (std::isnan(squaredDistance)) {
    squaredDistance = 0.0f;
  }
  const Entry entry{&item, squaredDistance};
  // The item's own answer: an item may be transparent whatever its material.
  (item.GetIsTransparent() ? transparentItems_ : opaqueItems_).push_back(entry);
}

void RenderQueue::Flush(double time) {
  if (opaqueItems_.empty() && transparentItems_.empty()) {
    return;
  }
  IRenderer& r = *renderer_;
  drawingOpaque_.swap(opaqueItems_);
  drawingTransparent_.swap(transparentItems_);
  PushActiveCameraView(r);
  std::sort(drawingOpaque_.begin(), drawingOpaque_.end(),
            [](const Entry& a, const Entry& b) { return a.squaredDistance < b.squaredDistance; });
  for (const Entry& entry : drawingOpaque_) {
    entry.item->Render(time, r);
  }
  drawingOpaque_.clear();
  std::sort(drawingTransparent_.begin(), drawingTransparent_.end(),
            [](const Entry& a, const Entry& b) { return a.squaredDistance > b.squaredDistance; });
  for (const Entry& entry : drawingTransparent_) {
    entry.item->Render(time, r);
  }
  drawingTransparent_.clear();
  r.PopMatrix();
}

}  // namespace morvex
