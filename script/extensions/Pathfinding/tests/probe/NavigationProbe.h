// What the navigation module's scripts need that other modules give them
// once they bind it: the library's factories, vectors made from numbers and
// read back as text, a small ground to build on, and a look from C++ at the
// objects the scripts hand over.
#pragma once

#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/IRenderer.h>
#include <morvex/Material.h>
#include <morvex/Mesh.h>
#include <morvex/SceneItemFactory.h>

#include <string>

namespace navprobe {

// The factory of the library's class of that type name ("NavMesh"...),
// registering the library's plug-in with the SDK on first use.
morvex::AbstractSceneItemFactory* Factory(const std::string& typeName);
morvex::Vector3 Vector(float x, float y, float z);
// "x y z", each rounded to two decimals.
std::string Describe(const morvex::Vector3&);
// A 20 by 20 floor with a closed box across its middle, from x -1 to 1 and z -6 to 6.
morvex::Mesh* GroundMesh();
// A mesh item wearing GroundMesh, to be a tiled mesh's visual.
morvex::PickableSceneItem* GroundItem();
morvex::Material* NewMaterial();
morvex::NavMeshObstacle* NewObstacle(float x, float z, float radius);
morvex::IRenderer& Renderer();
// A flag for out-parameters, set to value, and what it holds.
bool* NewFlag(bool value);
bool FlagValue(bool*);
// Drops what the functions above made and keep for the script.
void Clear();

// Whether part is the AbstractMeshSceneItem part of mesh, at its own address.
bool IsMeshPartOf(morvex::AbstractMeshSceneItem* part, morvex::TiledNavMesh* mesh);
int References(morvex::NavMeshAgent*);
morvex::SceneItem* AsSceneItem(morvex::NavMeshAgent*);
morvex::SceneItem* TiledAsSceneItem(morvex::TiledNavMesh*);
void Place(morvex::NavMeshAgent*, const morvex::Vector3&);
// The agent's position, as Describe writes it.
std::string Position(morvex::NavMeshAgent*);

}  // namespace navprobe
