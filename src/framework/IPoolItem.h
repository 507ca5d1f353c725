#pragma once
#include <cstdint>
#include <memory>

class IPool;

class IPoolItem {
 public:
  virtual ~IPoolItem() = default;
  // The pool is held weakly: an item that outlives its pool cannot reach it any more.
  virtual void SetPoolHolder(std::weak_ptr<IPool> holder) = 0;
  virtual uint32_t GetUsingSeq() const = 0;
  virtual void SetUsingSeq(uint32_t seq) = 0;
  virtual void OnActive() = 0;
  virtual void OnDeactive() = 0;
};
