// A list of factories, searched by index, type or exact CLSID (braces and
// letter case included). Managers of renderers and plug-ins own their
// factories; the SDK's only borrows them.
#pragma once

#include <string>
#include <vector>

#include <morvex/SceneItemFactory.h>
#include <morvex/Types.h>

namespace morvex {

class SceneItemFactoryManager {
 public:
  enum Ownership { Owning, Borrowing };
  explicit SceneItemFactoryManager(Ownership = Owning);
  SceneItemFactoryManager(const SceneItemFactoryManager&) = delete;
  SceneItemFactoryManager& operator=(const SceneItemFactoryManager&) = delete;
  virtual ~SceneItemFactoryManager();      // Owning: deletes the factories it holds
  void Add(AbstractSceneItemFactory&);     // appends; the same object twice: ignored
  bool Remove(AbstractSceneItemFactory&);  // not listed: false; never deletes
  int Count() const;
  AbstractSceneItemFactory* ItemAtIndex(int) const;                   // bad index: null
  AbstractSceneItemFactory* ItemWithType(SceneItemType) const;        // first match; none: null
  AbstractSceneItemFactory* ItemWithCLSID(const std::string&) const;  // exact compare; none: null
  AbstractSceneItemFactory* operator[](const std::string& clsid) const;
  AbstractSceneItemFactory* operator[](int index) const;

 private:
  Ownership ownership_;
  std::vector<AbstractSceneItemFactory*> factories_;
};

}  // namespace morvex
