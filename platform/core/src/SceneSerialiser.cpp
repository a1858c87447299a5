#include <morvex/SceneSerialiser.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/SceneItem.h>

namespace morvex {

namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw Exception("SceneSerialiser.cpp", line, "SceneSerialiser: " + message);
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
      Fail(__LINE__, "unsupported scene version " + std::to_string(version.major) + "." +
                         std::to_string(version.minor));
    }
    root = SceneItem::Unserialize(archive);
    const int32_t systems = archive.ReadCount("system", 4);
    if (systems > 0) {
      std::string clsid;
      archive.ReadString(clsid);
      Fail(__LINE__, "no system with CLSID \"" + clsid + "\" to read its record");
    }
    archive.SetSceneSerialiser(previous);
    const SceneItems loaded = loaded_;
    for (SceneItem* item : loaded) item->OnSceneItemsLoaded(*this);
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
  // Saving does not change the item; Serialize is one member for both directions.
  const_cast<SceneItem&>(root).Serialize(archive);
  archive.WriteInt32(0);  // systems: none of them has a record yet
}

}  // namespace morvex
