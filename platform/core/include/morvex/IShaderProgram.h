// A linked shader program scene item (its shaders are its children); a renderer module implements it.
// It listens to window sizes so that programs can keep a resolution uniform current.
#pragma once

#include <morvex/BranchSceneItem.h>
#include <morvex/IWindowListener.h>

namespace morvex {

class AbstractSceneItemFactory;

class IShaderProgram : public BranchSceneItem, public IWindowListener {
 public:
  enum State { NoProgram = 0, Created = 1, Linked = 2, InUse = 3 };

  explicit IShaderProgram(AbstractSceneItemFactory&);
  ~IShaderProgram() override;

  virtual void Create() = 0;
  virtual void Link() = 0;
  virtual void Use() = 0;
  virtual void UnUse() = 0;
  virtual void Delete() = 0;
  virtual unsigned int GetHandle() const = 0;
  virtual State GetState() const = 0;

  bool GetIsWindowListener() const override;
};

}  // namespace morvex
