// Typed events: receivers subscribe to an event type and are called, in order
// of subscription, for every event of that type emitted afterwards.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

namespace entityx {

class EventManager;

// The non-template part of a receiver: it remembers its subscriptions so that
// its destruction takes it out of every manager it listens to.
class BaseReceiver {
 public:
  BaseReceiver() = default;
  BaseReceiver(const BaseReceiver&) : BaseReceiver() {}
  BaseReceiver& operator=(const BaseReceiver&) { return *this; }
  virtual ~BaseReceiver();

 private:
  friend class EventManager;
  std::vector<std::pair<EventManager*, std::type_index>> subscriptions_;
};

template <class Derived>
class Receiver : public BaseReceiver {
 public:
  ~Receiver() override = default;
};

class EventManager {
 public:
  EventManager() = default;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;
  ~EventManager() {
    for (auto& entry : handlers_) {
      for (Handler& h : entry.second) Forget(*h.receiver, entry.first);
    }
  }

  // R has void receive(const E&). Subscribing twice is kept once.
  template <class E, class R>
  void subscribe(R& receiver) {
    const std::type_index type(typeid(E));
    std::vector<Handler>& list = handlers_[type];
    for (const Handler& h : list) {
      if (h.receiver == &receiver) return;
    }
    list.push_back(Handler{&receiver, [&receiver](const void* e) { receiver.receive(*static_cast<const E*>(e)); }});
    receiver.subscriptions_.emplace_back(this, type);
  }

  template <class E, class R>
  void unsubscribe(R& receiver) {
    const std::type_index type(typeid(E));
    Drop(receiver, type);
    Forget(receiver, type);
  }

  // Receivers subscribed or dropped while an event is delivered take effect
  // from the next event; a receiver dropped meanwhile is not called.
  template <class E>
  void emit(const E& event) {
    auto it = handlers_.find(std::type_index(typeid(E)));
    if (it == handlers_.end()) return;
    const std::vector<Handler> snapshot = it->second;
    for (const Handler& h : snapshot) {
      if (IsSubscribed(it->second, h.receiver)) h.call(&event);
    }
  }
  template <class E, class... A>
  void emit(A&&... args) {
    emit(E{std::forward<A>(args)...});
  }

  // Called by a dying receiver.
  void Drop(BaseReceiver& receiver, std::type_index type) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    std::vector<Handler>& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handler& h) { return h.receiver == &receiver; }),
               list.end());
  }

 private:
  struct Handler {
    BaseReceiver* receiver;
    std::function<void(const void*)> call;
  };
  static bool IsSubscribed(const std::vector<Handler>& list, const BaseReceiver* receiver) {
    for (const Handler& h : list) {
      if (h.receiver == receiver) return true;
    }
    return false;
  }
  void Forget(BaseReceiver& receiver, std::type_index type) {
    auto& subs = receiver.subscriptions_;
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [&](const std::pair<EventManager*, std::type_index>& s) {
                                return s.first == this && s.second == type;
                              }),
               subs.end());
  }
  std::map<std::type_index, std::vector<Handler>> handlers_;
};

inline BaseReceiver::~BaseReceiver() {
  const auto subscriptions = subscriptions_;
  for (const auto& s : subscriptions) s.first->Drop(*this, s.second);
}

}  // namespace entityx
