/*
 * A contract for lending items out and taking them back through shared pointers.
 */
#pragma once
#include <memory>

class IPoolItem;

class IPool {
 public:
  virtual ~IPool() = default;
  virtual std::shared_ptr<IPoolItem> PopItem() = 0;
  virtual void PushItem(const std::shared_ptr<IPoolItem>& item) = 0;
};
