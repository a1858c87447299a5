#pragma once
// The entry the core binds when it loads Geometry.so: the module's one
// plug-in object, made on the first call.

#include <Geometry/GeometryExport.h>

namespace morvex {
class SceneItemPlugin;
}

extern "C" GEOMETRY_EXPORT morvex::SceneItemPlugin* GetPlugin();
