// The process-wide list of component factories, looked up by index or by
// exact CLSID. It borrows the factories: their modules own them.
#pragma once

#include <string>
#include <vector>

namespace morvex {

class AbstractComponentFactory;

class ComponentFactoryManager {
 public:
  static ComponentFactoryManager& GetInstance();
  void Add(AbstractComponentFactory&);     // the same factory twice: kept once
  void Remove(AbstractComponentFactory&);  // not listed: nothing
  int Count() const;
  AbstractComponentFactory* ItemAtIndex(int) const;                   // bad index: null
  AbstractComponentFactory* ItemWithCLSID(const std::string&) const;  // exact compare; none: null

 private:
  ComponentFactoryManager() = default;
  std::vector<AbstractComponentFactory*> factories_;
};

}  // namespace morvex
