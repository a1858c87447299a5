#pragma once
// Test-only values for the terrain module's scripts: points, height buffers
// and rows of heights, which no Lua module binds, and the terrain factory
// found through the core's plug-in manager.

#include <morvex/IODevice.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Types.h>

#include <string>
#include <vector>

namespace landscapescripttest {

morvex::Vector3 Point(float x, float y, float z);
float Y(const morvex::Vector3&);
// Width x height samples of `bytes` bytes each, all `value` (little-endian);
// kept by the probe until the process ends.
morvex::Buffer* HeightBuffer(int width, int height, int bytes, int value);
// `height` rows of `width` heights, all `value`; kept like the buffers.
std::vector<std::vector<float>>* HeightRows(int width, int height, float value);
// Loads ext_Landscape.so from the probe's own folder with the SDK's plug-in
// manager.
bool LoadLandscape();
// The factory of that type name registered with the SDK, or null.
morvex::AbstractSceneItemFactory* Factory(const std::string& typeName);

}  // namespace landscapescripttest
