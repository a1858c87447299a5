// Systems: updated by their manager in the order they were added, one system
// per type.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include <entityx/Entity.h>
#include <entityx/Event.h>

namespace entityx {

class BaseSystem {
 public:
  virtual ~BaseSystem() = default;
  virtual void configure(EventManager&) {}
  virtual void configure(EntityManager&, EventManager& events) { configure(events); }
  virtual void update(EntityManager&, EventManager&, TimeDelta) = 0;
};

template <class Derived>
class System : public BaseSystem {};

class SystemManager {
 public:
  SystemManager(EntityManager& entities, EventManager& events) : entities_(entities), events_(events) {}
  SystemManager(const SystemManager&) = delete;
  SystemManager& operator=(const SystemManager&) = delete;
  ~SystemManager() { reset(); }

  // A second system of the same type replaces the first in its place.
  template <class S, class... A>
  std::shared_ptr<S> add(A&&... args) {
    std::shared_ptr<S> system = std::make_shared<S>(std::forward<A>(args)...);
    const std::type_index type(typeid(S));
    for (Entry& entry : systems_) {
      if (entry.type == type) {
        std::shared_ptr<BaseSystem> old = std::move(entry.system);
        entry.system = system;
        old.reset();
        return system;
      }
    }
    systems_.push_back(Entry{type, system});
    return system;
  }

  template <class S>
  std::shared_ptr<S> system() {
    for (const Entry& entry : systems_) {
      if (entry.type == std::type_index(typeid(S))) return std::static_pointer_cast<S>(entry.system);
    }
    return nullptr;
  }

  template <class S>
  void update(TimeDelta dt) {
    if (std::shared_ptr<S> s = system<S>()) s->update(entities_, events_, dt);
  }

  // A system added or removed during the walk is seen from the next walk.
  void update_all(TimeDelta dt) {
    std::vector<std::shared_ptr<BaseSystem>> snapshot;
    for (const Entry& entry : systems_) snapshot.push_back(entry.system);
    for (const auto& s : snapshot) s->update(entities_, events_, dt);
  }

  void configure() {
    for (const Entry& entry : systems_) entry.system->configure(entities_, events_);
  }

  // Last added first. Each system is out of the list before it is destroyed.
  void reset() {
    while (!systems_.empty()) {
      std::shared_ptr<BaseSystem> last = std::move(systems_.back().system);
      systems_.pop_back();
      last.reset();
    }
  }

  size_t size() const { return systems_.size(); }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<BaseSystem> system;
  };
  EntityManager& entities_;
  EventManager& events_;
  std::vector<Entry> systems_;
};

}  // namespace entityx
