// Converters turn an item of one class into an item of another, and the
// list of converters the plug-ins contribute.
#pragma once

#include <string>
#include <vector>

namespace morvex {

class SceneItem;

class SceneItemConverter {
 public:
  SceneItemConverter();
  SceneItemConverter(const SceneItemConverter&);
  virtual ~SceneItemConverter();
  virtual void SetScene(const SceneItem&);  // stores a pointer to the scene the conversions happen in
  virtual bool CanConvert(SceneItem&) const = 0;
  virtual std::string GetDestinationFactoryName() = 0;
  virtual SceneItem* Convert(SceneItem&) = 0;

 protected:
  const SceneItem* scene_ = nullptr;
};

// Borrows the converters it lists: their modules own them.
class SceneItemConverterManager {
 public:
  void Add(SceneItemConverter&);     // the same converter twice: kept once
  bool Remove(SceneItemConverter&);  // before the owning module unloads
  int Count() const;
  SceneItemConverter* ItemAtIndex(int) const;  // bad index: null
  void Clear();

 private:
  std::vector<SceneItemConverter*> converters_;
};

}  // namespace morvex
