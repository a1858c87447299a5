#include "OffMeshConnectionCommand.h"

#include <ext_Pathfinding/TiledNavMesh.h>

#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

OffMeshConnectionCommand::OffMeshConnectionCommand(int navMeshId, const morvex::Vector3& start,
                                                   const morvex::Vector3& end, bool bidirectional, bool add)
    : navMeshId_(navMeshId), start_(start), end_(end), bidirectional_(bidirectional), add_(add) {}

void OffMeshConnectionCommand::redo() { Apply(add_); }
void OffMeshConnectionCommand::undo() { Apply(!add_); }

void OffMeshConnectionCommand::Apply(bool add) {
  morvex::SceneItem* scene = morvex::SDK::GetInstance().GetScene();
  auto* navMesh = scene ? dynamic_cast<morvex::TiledNavMesh*>(scene->Find(navMeshId_)) : nullptr;
  if (!navMesh) return;
  if (add)
    navMesh->AddOffMeshConnection(start_, end_, bidirectional_);
  else
    navMesh->RemoveOffMeshConnection(start_);
}
