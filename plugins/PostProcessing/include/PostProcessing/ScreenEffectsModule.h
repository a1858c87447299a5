#pragma once
// The entry the core binds when it loads ext_ScreenEffects.so: the module's
// one plug-in object, made on the first call.

#include <PostProcessing/ScreenEffectsExport.h>

namespace morvex {
class SceneItemPlugin;
}

extern "C" SCREENEFFECTS_EXPORT morvex::SceneItemPlugin* GetPlugin();
