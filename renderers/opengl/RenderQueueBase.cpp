#include "RenderQueueBase.h"

namespace morvex {

RenderQueueBase::~RenderQueueBase() = default;

void RenderQueueBase::SetRenderer(IRenderer* renderer) { renderer_ = renderer; }

void RenderQueueBase::SetActive(bool) {}

void RenderQueueBase::Enqueue(PickableSceneItem&) {}

void RenderQueueBase::Flush(double) {}

}  // namespace morvex
