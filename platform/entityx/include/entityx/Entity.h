// Entities and their components. An entity is an index and a version; its
// components live in one pool per component type, at fixed addresses, until
// they are removed. Iteration follows ascending entity index, and indices of
// destroyed entities are reused lowest first, so the order is stable.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include <entityx/Event.h>

namespace entityx {

using TimeDelta = double;

class EntityManager;
template <class C>
class ComponentHandle;

class Entity {
 public:
  struct Id {
    uint32_t index = 0, version = 0;
    bool operator==(Id o) const { return index == o.index && version == o.version; }
    bool operator!=(Id o) const { return !(*this == o); }
    bool operator<(Id o) const { return index != o.index ? index < o.index : version < o.version; }
  };

  Entity() = default;
  Entity(EntityManager* manager, Id id) : manager_(manager), id_(id) {}

  bool valid() const;
  explicit operator bool() const { return valid(); }
  Id id() const { return id_; }
  void destroy();  // removes every component (each announced), then the entity

  // Constructs C in the manager's pool and announces it; an entity that
  // already has a C keeps it and gets it back.
  template <class C, class... A>
  ComponentHandle<C> assign(A&&... args);
  template <class C>
  void remove();  // announces the removal, then destroys the component
  template <class C>
  ComponentHandle<C> component();  // invalid when absent
  template <class C>
  bool has_component() const;

  bool operator==(const Entity& o) const { return manager_ == o.manager_ && id_ == o.id_; }
  bool operator!=(const Entity& o) const { return !(*this == o); }
  bool operator<(const Entity& o) const { return id_ < o.id_; }

 private:
  EntityManager* manager_ = nullptr;
  Id id_;
};

template <class C>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  ComponentHandle(EntityManager* manager, Entity::Id id) : manager_(manager), id_(id) {}
  bool valid() const { return get() != nullptr; }
  explicit operator bool() const { return valid(); }
  C* get();
  const C* get() const;
  C* operator->() { return get(); }
  C& operator*() { return *get(); }
  Entity entity() { return Entity(manager_, id_); }
  void remove() { entity().template remove<C>(); }

 private:
  EntityManager* manager_ = nullptr;
  Entity::Id id_;
};

struct EntityCreatedEvent {
  Entity entity;
};
struct EntityDestroyedEvent {
  Entity entity;
};
template <class C>
struct ComponentAddedEvent {
  Entity entity;
  ComponentHandle<C> component;
};
template <class C>
struct ComponentRemovedEvent {
  Entity entity;
  ComponentHandle<C> component;
};

class EntityManager {
 public:
  explicit EntityManager(EventManager& events) : events_(events) {}
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;
  ~EntityManager() { reset(); }

  Entity create() {
    uint32_t index;
    if (!free_.empty()) {
      index = *free_.begin();
      free_.erase(free_.begin());
    } else {
      index = static_cast<uint32_t>(versions_.size());
      versions_.push_back(1);
      alive_.push_back(false);
    }
    alive_[index] = true;
    Entity entity(this, Entity::Id{index, versions_[index]});
    events_.emit(EntityCreatedEvent{entity});
    return entity;
  }

  void destroy(Entity::Id id) {
    if (!valid(id)) return;
    Entity entity(this, id);
    // Pools are walked by a snapshot of their keys: a component's destructor
    // may add or remove components of other types.
    std::vector<std::type_index> types;
    for (const auto& pool : pools_) types.push_back(pool.first);
    for (const std::type_index& type : types) {
      auto it = pools_.find(type);
      if (it != pools_.end()) it->second->Remove(*this, id);
    }
    events_.emit(EntityDestroyedEvent{entity});
    alive_[id.index] = false;
    ++versions_[id.index];
    free_.insert(id.index);
  }

  bool valid(Entity::Id id) const {
    return id.index < versions_.size() && alive_[id.index] && versions_[id.index] == id.version;
  }

  size_t size() const {
    size_t n = 0;
    for (bool a : alive_) n += a ? 1 : 0;
    return n;
  }

  // The entities that have every one of C..., by ascending index.
  template <class... C>
  std::vector<Entity> entities_with_components() {
    std::vector<Entity> out;
    if constexpr (sizeof...(C) == 1) {
      // One kind: its pool holds them by ascending index already, so no
      // entity needs looking up (a system walks them every frame).
      if (auto* pool = FindPool<C...>()) {
        out.reserve(pool->count);
        for (uint32_t i = 0; i < pool->items.size(); ++i) {
          if (pool->items[i] && i < versions_.size() && alive_[i]) out.emplace_back(this, Entity::Id{i, versions_[i]});
        }
      }
    } else {
      for (uint32_t i = 0; i < versions_.size(); ++i) {
        if (!alive_[i]) continue;
        const Entity::Id id{i, versions_[i]};
        if ((Has<C>(id) && ...)) out.emplace_back(this, id);
      }
    }
    return out;
  }

  template <class C>
  void each(std::function<void(Entity, C&)> f) {
    for (Entity entity : entities_with_components<C>()) {
      if (C* c = Get<C>(entity.id())) f(entity, *c);
    }
  }

  void reset() {
    for (uint32_t i = 0; i < versions_.size(); ++i) {
      if (alive_[i]) destroy(Entity::Id{i, versions_[i]});
    }
  }

  EventManager& events() { return events_; }

  // Forgets the pools that hold no component. A pool's code is that of its
  // component type, so pools of a module's types must go before the module
  // is unloaded.
  void drop_empty_pools() {
    for (auto it = pools_.begin(); it != pools_.end();) {
      it = it->second->Empty() ? pools_.erase(it) : std::next(it);
    }
  }

  template <class C>
  C* Get(Entity::Id id) {
    if (!valid(id)) return nullptr;
    Pool<C>* pool = FindPool<C>();
    if (pool == nullptr) return nullptr;
    return id.index < pool->items.size() ? pool->items[id.index].get() : nullptr;
  }
  template <class C>
  bool Has(Entity::Id id) const {
    return const_cast<EntityManager*>(this)->Get<C>(id) != nullptr;
  }

  template <class C, class... A>
  ComponentHandle<C> Assign(Entity::Id id, A&&... args) {
    if (!valid(id)) return ComponentHandle<C>();
    if (Get<C>(id) == nullptr) {
      MakePool<C>().Put(id.index, std::make_unique<C>(std::forward<A>(args)...));
      events_.emit(ComponentAddedEvent<C>{Entity(this, id), ComponentHandle<C>(this, id)});
    }
    return ComponentHandle<C>(this, id);
  }

  template <class C>
  void Remove(Entity::Id id) {
    if (Pool<C>* pool = FindPool<C>()) pool->Remove(*this, id);
  }

 private:
  struct BasePool {
    virtual ~BasePool() = default;
    virtual void Remove(EntityManager&, Entity::Id) = 0;
    virtual bool Empty() const = 0;
  };
  // Components by entity index, empty where an entity has none: a system
  // looks its components up every frame, so a look-up is one index.
  template <class C>
  struct Pool : BasePool {
    std::vector<std::unique_ptr<C>> items;
    size_t count = 0;
    bool Empty() const override { return count == 0; }
    void Put(uint32_t index, std::unique_ptr<C> component) {
      if (index >= items.size()) items.resize(index + 1);
      items[index] = std::move(component);
      ++count;
    }
    void Remove(EntityManager& manager, Entity::Id id) override {
      if (id.index >= items.size() || !items[id.index]) return;
      manager.events_.emit(ComponentRemovedEvent<C>{Entity(&manager, id), ComponentHandle<C>(&manager, id)});
      // Taken out before it is destroyed: the destructor may look the entity
      // up, and a listener may have removed it already.
      if (id.index >= items.size() || !items[id.index]) return;
      std::unique_ptr<C> doomed = std::move(items[id.index]);
      --count;
      doomed.reset();
    }
  };
  template <class C>
  Pool<C>* FindPool() {
    auto it = pools_.find(std::type_index(typeid(C)));
    return it == pools_.end() ? nullptr : static_cast<Pool<C>*>(it->second.get());
  }
  template <class C>
  Pool<C>& MakePool() {
    std::unique_ptr<BasePool>& slot = pools_[std::type_index(typeid(C))];
    if (!slot) slot = std::make_unique<Pool<C>>();
    return *static_cast<Pool<C>*>(slot.get());
  }

  EventManager& events_;
  std::vector<uint32_t> versions_;
  std::vector<bool> alive_;
  std::set<uint32_t> free_;
  std::map<std::type_index, std::unique_ptr<BasePool>> pools_;
};

inline bool Entity::valid() const { return manager_ != nullptr && manager_->valid(id_); }
inline void Entity::destroy() {
  if (manager_ != nullptr) manager_->destroy(id_);
}
template <class C, class... A>
ComponentHandle<C> Entity::assign(A&&... args) {
  if (manager_ == nullptr) return ComponentHandle<C>();
  return manager_->Assign<C>(id_, std::forward<A>(args)...);
}
template <class C>
void Entity::remove() {
  if (manager_ != nullptr) manager_->Remove<C>(id_);
}
template <class C>
ComponentHandle<C> Entity::component() {
  if (manager_ == nullptr || !manager_->Has<C>(id_)) return ComponentHandle<C>();
  return ComponentHandle<C>(manager_, id_);
}
template <class C>
bool Entity::has_component() const {
  return manager_ != nullptr && manager_->Has<C>(id_);
}

template <class C>
C* ComponentHandle<C>::get() {
  return manager_ == nullptr ? nullptr : manager_->Get<C>(id_);
}
template <class C>
const C* ComponentHandle<C>::get() const {
  return manager_ == nullptr ? nullptr : manager_->Get<C>(id_);
}

}  // namespace entityx
