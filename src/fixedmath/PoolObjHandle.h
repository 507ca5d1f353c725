#pragma once
// A two-word handle to a pooled object: valid while the object still carries the sequence number
// of the hand-out the handle was made from.
#include <cstdint>
#include <functional>
#include <string>

#include "fixedmath/PooledClassObject.h"

namespace GameLogic::Pool {

template <class T>
class PoolObjHandle {
 public:
  PoolObjHandle() = default;
  explicit PoolObjHandle(T* obj) {
    if (obj && obj->usingSeq != 0) {
      _handleSeq = obj->usingSeq;
      _handleObj = obj;
    }
  }

  T* handle() const { return _handleObj; }
  void Validate() { _handleSeq = _handleObj ? _handleObj->usingSeq : 0; }
  void Release() {
    _handleSeq = 0;
    _handleObj = nullptr;
  }
  explicit operator bool() const { return _handleObj && _handleObj->usingSeq == _handleSeq; }
  explicit operator T*() const { return _handleObj; }
  T* operator->() const { return _handleObj; }

  friend bool operator==(const PoolObjHandle& a, const PoolObjHandle& b) {
    return a._handleObj == b._handleObj && a._handleSeq == b._handleSeq;
  }
  bool Equals(const PoolObjHandle& other) const { return *this == other; }
  std::string ToString() const { return *this ? _handleObj->ToString() : "null"; }

  uint32_t _handleSeq = 0;
  T* _handleObj = nullptr;  // owned by the pool, never by the handle
};

}  // namespace GameLogic::Pool

template <class T>
struct std::hash<GameLogic::Pool::PoolObjHandle<T>> {
  size_t operator()(const GameLogic::Pool::PoolObjHandle<T>& h) const noexcept {
    return std::hash<const void*>{}(h._handleObj) ^ (static_cast<size_t>(h._handleSeq) * 0x9E3779B97F4A7C15ull);
  }
};
