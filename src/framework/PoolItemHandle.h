#pragma once
// Remembers a pooled item with the sequence it carried when the handle was made; once the item
// went back to its pool (or was handed out again) the handle reads as empty.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "framework/IPoolItem.h"
#include "framework/LOG.h"
#include "framework/TypeNames.h"

namespace Common {

template <class T>
class PoolItemHandle {
 public:
  PoolItemHandle() = default;
  explicit PoolItemHandle(const std::shared_ptr<T>& item) {
    if (item && item->GetUsingSeq() != 0) {
      _handleObj = item;
      _handleSeq = item->GetUsingSeq();
    }
  }

  std::shared_ptr<T> handle() const { return Validate() ? _handleObj : nullptr; }
  bool Validate() const {
    if (!_handleObj) return false;
    try {
      return _handleSeq == _handleObj->GetUsingSeq();
    } catch (const std::exception& e) {
      LOG::Error(FullTypeName<T>() + "\n" + e.what(), true);
      return false;
    }
  }
  void Release() {
    _handleObj.reset();
    _handleSeq = 0;
  }
  explicit operator bool() const { return _handleObj && _handleSeq == _handleObj->GetUsingSeq(); }

  bool operator==(const PoolItemHandle& o) const { return _handleObj == o._handleObj && _handleSeq == o._handleSeq; }
  bool Equals(const PoolItemHandle& o) const { return *this == o; }
  size_t GetHashCode() const {
    return std::hash<const void*>()(_handleObj.get()) * 31u + std::hash<uint32_t>()(_handleSeq);
  }
  uint32_t sequence() const { return _handleSeq; }

 private:
  uint32_t _handleSeq = 0;
  std::shared_ptr<T> _handleObj;
};

}  // namespace Common
