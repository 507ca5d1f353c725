#pragma once
// Base of pooled items. While an item is out of its pool it carries the non-zero sequence its pool
// stamped on it; handles compare against that number to notice the item went back.
#include <memory>

#include "framework/IPool.h"
#include "framework/IPoolItem.h"

class PoolItem : public IPoolItem, public std::enable_shared_from_this<PoolItem> {
 public:
  void SetPoolHolder(std::weak_ptr<IPool> holder) override { m_pool = std::move(holder); }
  uint32_t GetUsingSeq() const override { return m_UsingSeq; }
  void SetUsingSeq(uint32_t seq) override { m_UsingSeq = seq; }
  void OnActive() override = 0;
  void OnDeactive() override = 0;

  void PushToPool();
  bool HasPoolHolder() const { return !m_pool.expired(); }

 private:
  uint32_t m_UsingSeq = 0;
  std::weak_ptr<IPool> m_pool;
};
