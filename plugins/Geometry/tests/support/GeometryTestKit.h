#pragma once
// Shared by the Geometry tests: the plug-in's factories, items made from them
// and held by one reference, saved records, and checks that a built mesh is
// a sound surface.

#include "ItemRecords.h"

#include <morvex/Mesh.h>
#include <morvex/PrefabricatedMesh.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Types.h>

#include <functional>
#include <string>
#include <vector>

namespace geometrytest {

extern const char* const kSphereId;
extern const char* const kCylinderId;
extern const char* const kTorusId;
extern const char* const kDiskId;

// The factory the plug-in registered under the CLSID (the plug-in is
// initialised once, on first use).
morvex::AbstractSceneItemFactory& FactoryOf(const std::string& clsid);

// A new item of that factory, its maps built, kept alive by the handle.
morvex::RCPtr<morvex::PrefabricatedMesh> MakeItem(const std::string& clsid);

using morvex::testing::LoadRecordInto;
using morvex::testing::SaveRecord;

// A direction pointing out of the solid at a point on its surface.
using Outward = std::function<morvex::Vector3(const morvex::Vector3& point)>;

// Every vertex has the layout mask 11, finite values, a unit normal and a
// third texture coordinate of 0; the faces come as quads (b, b+1, b+2),
// (b+1, b+3, b+2); every triangle of some area faces outward and agrees with
// the normals of its three vertices.
void ExpectSoundSurface(const morvex::Mesh& mesh, const Outward& outward);

// Nothing but finite numbers in positions, normals and texture coordinates.
bool AllFinite(const morvex::Mesh& mesh);

}  // namespace geometrytest
