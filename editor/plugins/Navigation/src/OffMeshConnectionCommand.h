// Adds or removes one off-mesh connection of a tiled navigation mesh, as an
// undoable edit. The mesh is named by id and found again in the SDK's scene,
// so a command outlives the mesh it names: a mesh that is gone is skipped.
#pragma once

#include <morvex/Types.h>

#include <QUndoCommand>

class OffMeshConnectionCommand : public QUndoCommand {
 public:
  OffMeshConnectionCommand(int navMeshId, const morvex::Vector3& start, const morvex::Vector3& end, bool bidirectional,
                           bool add);
  void redo() override;
  void undo() override;

 private:
  void Apply(bool add);

  int navMeshId_;
  morvex::Vector3 start_, end_;
  bool bidirectional_;
  bool add_;
};
