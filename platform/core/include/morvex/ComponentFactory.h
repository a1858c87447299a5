// Component factories: make a component of one class on a scene item's
// entity, say whether an item can take one, and take it off again.
#pragma once

#include <string>

#include <morvex/AbstractComponent.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SceneItem.h>

namespace morvex {

class AbstractComponentFactory {
 public:
  virtual ~AbstractComponentFactory();
  virtual AbstractComponent* Create(SceneItem&) = 0;  // null when the item cannot take one
  virtual bool CanAdd(SceneItem&) = 0;
  virtual void Remove(SceneItem&) = 0;
  virtual const std::string& GetCLSID() const = 0;
  virtual const std::string& GetName() const = 0;
  virtual const std::string& GetGroupName() const = 0;
};

// Registers itself with the ComponentFactoryManager when made and leaves it
// when destroyed, so a module that unloads leaves no dangling factory behind.
template <class T>
class ComponentFactory : public AbstractComponentFactory {
 public:
  ComponentFactory(const std::string& clsid, const std::string& name, const std::string& group)
      : clsid_(clsid), name_(name), group_(group) {
    ComponentFactoryManager::GetInstance().Add(*this);
  }
  ComponentFactory(const ComponentFactory&) = delete;
  ComponentFactory& operator=(const ComponentFactory&) = delete;
  ~ComponentFactory() override { ComponentFactoryManager::GetInstance().Remove(*this); }

  AbstractComponent* Create(SceneItem& item) override {
    entityx::Entity entity = item.GetEntity();
    if (entity.has_component<T>()) return nullptr;
    T* component = entity.assign<T>().get();
    if (component == nullptr) return nullptr;
    item.GetComponents().push_back(component);
    component->SetFactory(*this);
    component->OnAddedTo(item);
    return component;
  }
  bool CanAdd(SceneItem& item) override { return !item.GetEntity().template has_component<T>(); }
  void Remove(SceneItem& item) override {
    entityx::Entity entity = item.GetEntity();
    T* component = entity.component<T>().get();
    if (component == nullptr) return;
    item.RemoveComponent(*component);
    entity.remove<T>();
  }
  const std::string& GetCLSID() const override { return clsid_; }
  const std::string& GetName() const override { return name_; }
  const std::string& GetGroupName() const override { return group_; }

 private:
  std::string clsid_;
  std::string name_;
  std::string group_;
};

}  // namespace morvex
