#pragma once
// The framework's typed bus: one combined handler per event name, of zero to four typed
// arguments. Asking for a name with handlers of other argument types is a programming error that
// is logged and leaves the table alone.
#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/Delegate.h"
#include "framework/CSingleton.h"

// What a member that was declared but never given a body raises.
class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

class EventRouter : public CSingleton<EventRouter> {
 public:
  template <class... A>
  using Handler = engine::Delegate<void(A...)>;

  template <class... A>
  void AddEventHandler(const std::string& eventType, std::type_identity_t<Handler<A...>> handler) {
    auto it = m_eventTable.find(eventType);
    if (it == m_eventTable.end()) {
      auto v = std::make_unique<Value<A...>>();
      v->calls += handler;
      m_eventTable.emplace(eventType, std::move(v));
      return;
    }
    if (auto* v = Typed<A...>(*it->second)) v->calls += handler;
  }

  template <class... A>
  void RemoveEventHandler(const std::string& eventType, std::type_identity_t<Handler<A...>> handler) {
    auto it = m_eventTable.find(eventType);
    if (it == m_eventTable.end()) return;
    auto* v = Typed<A...>(*it->second);
    if (!v) return;
    v->calls -= handler;
    if (v->calls.empty()) m_eventTable.erase(it);
  }

  // A handler that throws reaches the broadcaster.
  template <class... A>
  void BroadCastEvent(const std::string& eventType, std::type_identity_t<A>... args) {
    auto it = m_eventTable.find(eventType);
    if (it == m_eventTable.end()) return;
    auto* v = Typed<A...>(*it->second);
    if (!v) return;
    engine::MulticastDelegate<void(A...)> calls = v->calls;
    calls(args...);
  }

  // The broadcast with an untyped payload was declared for the battle-end event and never given a
  // body: it raises whatever the table holds, so a caller cannot mistake it for a delivery.
  void BroadCastEvent(const std::string& oN_BATTLE_END, const std::any& onBattleEnd) {
    (void)oN_BATTLE_END;
    (void)onBattleEnd;
    throw NotImplementedError();
  }

  void ClearAllEvents() { m_eventTable.clear(); }
  bool HasEvent(const std::string& eventType) const { return m_eventTable.count(eventType) != 0; }

 private:
  struct ValueBase {
    virtual ~ValueBase() = default;
    virtual std::string TypeName() const = 0;
  };
  template <class... A>
  struct Value : ValueBase {
    engine::MulticastDelegate<void(A...)> calls;
    std::string TypeName() const override { return HandlerTypeName({FullTypeName<A>()...}); }
  };
  // The stored handlers as the asked-for shape; another shape is logged and gives nullptr.
  template <class... A>
  Value<A...>* Typed(ValueBase& stored) const {
    auto* v = dynamic_cast<Value<A...>*>(&stored);
    if (!v) LogTypeError(stored);
    return v;
  }
  static std::string HandlerTypeName(std::initializer_list<std::string> args);
  void LogTypeError(const ValueBase& stored) const;

  std::map<std::string, std::unique_ptr<ValueBase>> m_eventTable;
};
