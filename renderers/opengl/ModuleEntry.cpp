// The module's two exported entries, bound by name by the host.
#include "MorvexGLExport.h"
#include "OpenGLRenderer.h"

extern "C" {

// Makes a renderer into an empty slot; a slot that already holds one is left alone.
MORVEXGL_EXPORT bool CreateInstance(morvex::IRenderer** renderer) {
  if (!renderer || *renderer) {
    return false;
  }
  *renderer = new morvex::OpenGLRenderer;
  return true;
}

// Deletes the renderer in the slot; clearing the slot is the caller's business.
MORVEXGL_EXPORT bool DeleteInstance(morvex::IRenderer** renderer) {
  if (!renderer || !*renderer) {
    return false;
  }
  delete *renderer;
  return true;
}
}
