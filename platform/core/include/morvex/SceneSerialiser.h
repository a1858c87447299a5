// Saves and loads a whole scene, and maps the ids saved in the records of
// one load to the items loaded under them, so that references between items
// can be resolved in OnSceneItemsLoaded.
#pragma once

#include <map>

#include <morvex/Types.h>

namespace morvex {

class SceneSerialiser {
 public:
  SceneItem* GetSceneItemById(int savedId) const;    // 0 or unknown: null
  void RegisterLoadedItem(int savedId, SceneItem&);  // a later item under the same id replaces the earlier
  const SceneItems& GetLoadedItems() const;          // in load order
  // Version, root record, system records; then OnSceneItemsLoaded on every
  // loaded item and OnSceneLoaded on every loaded item. Bad data throws
  // morvex::Exception and leaves nothing half-built behind.
  SceneItem* LoadScene(Archive&);
  void SaveScene(const SceneItem& root, Archive&);

 private:
  std::map<int, SceneItem*> byId_;
  SceneItems loaded_;
};

}  // namespace morvex
