#include "framework/PoolItem.h"

void PoolItem::PushToPool() {
  std::shared_ptr<IPool> pool = m_pool.lock();
  if (!pool) {
    // Its pool was destroyed while the item was out: it simply stops being a pooled item.
    m_pool.reset();
    m_UsingSeq = 0;
    return;
  }
  pool->PushItem(shared_from_this());
}
