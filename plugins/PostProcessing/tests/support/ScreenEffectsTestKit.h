#pragma once
// Shared by the screen-effects tests: PostProcess items made through the SDK
// and held by one reference, and item records written and read back.

#include "ItemRecords.h"

#include <PostProcessing/PostProcess.h>

#include <morvex/RCObject.h>
#include <morvex/SceneItem.h>

#include <string>
#include <vector>

namespace screeneffectstest {

extern const char* const kPostProcessId;

// A new item of the factory the SDK knows under kPostProcessId; the test must
// have registered one (RegisterLocalFactory or the plug-in's).
morvex::RCPtr<morvex::PostProcess> MakePostProcess();

// Registers a factory of this binary's own with the SDK, for tests that need
// no GL context to make items.
void RegisterLocalFactory();

using morvex::testing::SaveRecord;
// A new item read from a whole record (header included) through the core's
// generic loader, held by one reference.
morvex::RCPtr<morvex::PostProcess> LoadRecord(const std::vector<unsigned char>& record);

// Where the record header keeps the item's class version.
int VersionOffset();

}  // namespace screeneffectstest
