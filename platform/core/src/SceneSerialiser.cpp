#include <morvex/SceneSerialiser.h>

#include <morvex/AbstractSystem.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include "NestingDepth.h"

namespace morvex {

namespace {

const char* const kSourceFile = "SceneSerialiser.cpp";

[[noreturn]] void Fail(int line, const std::string& message) {
  throw Exception(kSourceFile, line, "SceneSerialiser: " + message);
}

}  // namespace

SceneItem* SceneSerialiser::GetSceneItemById(int savedId) const {
  if (savedId == 0) return nullptr;
  auto it = byId_.find(savedId);
  return it == byId_.end() ? nullptr : it->second;
}

void SceneSerialiser::RegisterLoadedItem(int savedId, SceneItem& item) {
  byId_[savedId] = &item;
  loaded_.push_back(&item);
}

const SceneItems& SceneSerialiser::GetLoadedItems() const { return loaded_; }

SceneItem* SceneSerialiser::LoadScene(Archive& archive) {
  if (!archive.IsLoading()) Fail(__LINE__, "cannot load a scene from an archive that is saving");
  byId_.clear();
  loaded_.clear();
  SceneSerialiser* previous = archive.GetSceneSerialiser();
  archive.SetSceneSerialiser(this);
  SceneItem* root = nullptr;
  try {
    archive.ReadVersion();
    const Archive::Version& version = archive.GetVersion();
    if (version.major != 1) {
      Fail(__LINE__,
           "unsupported scene version " + std::to_string(version.major) + "." + std::to_string(version.minor));
    }
    root = SceneItem::Unserialize(archive);
    // A system record has no length: one that no system here reads stops the load.
    std::vector<AbstractSystem*> loadedSystems;
    const int32_t systems = archive.ReadCount("system", 4);
    for (int32_t i = 0; i < systems; ++i) {
      std::string clsid;
      archive.ReadString(clsid);
      AbstractSystem* system = nullptr;
      for (AbstractSystem* candidate : SDK::GetInstance().GetSystems()) {
        if (candidate->GetCLSID() == clsid) system = candidate;
      }
      if (system == nullptr) Fail(__LINE__, "no system with CLSID \"" + clsid + "\" to read its record");
      system->Serialize(archive);
      loadedSystems.push_back(system);
    }
    archive.SetSceneSerialiser(previous);
    const SceneItems loaded = loaded_;
    for (SceneItem* item : loaded) item->OnSceneItemsLoaded(*this);
    for (AbstractSystem* system : loadedSystems) system->OnSceneItemsLoaded(*this);
    for (SceneItem* item : loaded) item->OnSceneLoaded(*this);
  } catch (...) {
    archive.SetSceneSerialiser(previous);
    byId_.clear();
    loaded_.clear();
    // A failing reference handler must not leave a tree nobody owns; a root
    // that a handler already took a reference to belongs to that keeper.
    if (root != nullptr && root->ReferenceCount() <= 0) root->Destroy();
    throw;
  }
  return root;
}

void SceneSerialiser::SaveScene(const SceneItem& root, Archive& archive) {
  if (archive.IsLoading()) Fail(__LINE__, "cannot save a scene into an archive that is loading");
  archive.WriteVersion();
  {
    NestingLevel level("save");
    // Saving does not change the item; Serialize is one member for both directions.
    const_cast<SceneItem&>(root).Serialize(archive);
  }
  const SDK::Systems& systems = SDK::GetInstance().GetSystems();
  archive.WriteInt32(static_cast<int32_t>(systems.size()));
  for (AbstractSystem* system : systems) {
    archive.WriteString(system->GetCLSID());
    system->Serialize(archive);
  }
}

}  // namespace morvex
