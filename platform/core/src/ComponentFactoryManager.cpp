#include <morvex/ComponentFactoryManager.h>

#include <algorithm>

#include <morvex/ComponentFactory.h>

namespace morvex {

AbstractComponentFactory::~AbstractComponentFactory() = default;

ComponentFactoryManager& ComponentFactoryManager::GetInstance() {
  static ComponentFactoryManager instance;
  return instance;
}

void ComponentFactoryManager::Add(AbstractComponentFactory& factory) {
  if (std::find(factories_.begin(), factories_.end(), &factory) == factories_.end()) factories_.push_back(&factory);
}

void ComponentFactoryManager::Remove(AbstractComponentFactory& factory) {
  factories_.erase(std::remove(factories_.begin(), factories_.end(), &factory), factories_.end());
}

int ComponentFactoryManager::Count() const { return static_cast<int>(factories_.size()); }

AbstractComponentFactory* ComponentFactoryManager::ItemAtIndex(int index) const {
  return index >= 0 && index < Count() ? factories_[index] : nullptr;
}

AbstractComponentFactory* ComponentFactoryManager::ItemWithCLSID(const std::string& clsid) const {
  for (AbstractComponentFactory* factory : factories_) {
    if (factory->GetCLSID() == clsid) return factory;
  }
  return nullptr;
}

}  // namespace morvex
