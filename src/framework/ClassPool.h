#pragma once
// First-in-first-out reuse of pooled items of one type; items are shared, so whoever still holds
// one after it went back keeps a valid (if recycled) object.
#include <deque>
#include <memory>

#include "framework/BasePool.h"

template <class T>
class ClassPool : public BasePool<T>, public std::enable_shared_from_this<ClassPool<T>> {
 public:
  static std::shared_ptr<T> Pop() {
    if (!BasePool<T>::s_instance) {
      LOG::Error("pool of " + FullTypeName<T>() + " used before Retain", true);
      return nullptr;
    }
    return std::static_pointer_cast<T>(BasePool<T>::s_instance->PopItem());
  }
  static void Push(const std::shared_ptr<T>& item) {
    if (BasePool<T>::s_instance && item) BasePool<T>::s_instance->PushItem(item);
  }
  static int GetPoolCount() {
    return BasePool<T>::s_instance ? static_cast<int>(BasePool<T>::s_instance->m_objPool.size()) : 0;
  }
  static std::shared_ptr<ClassPool<T>> Current() { return BasePool<T>::s_instance; }

  void OnCreate() override {
    BasePool<T>::s_instance = this->shared_from_this();
    m_objPool.clear();
  }
  void OnDestroy() override {
    m_objPool.clear();
    if (BasePool<T>::s_instance.get() == this) BasePool<T>::s_instance.reset();
  }

  std::shared_ptr<IPoolItem> PopItem() override {
    std::shared_ptr<IPoolItem> item;
    if (!m_objPool.empty()) {
      item = std::move(m_objPool.front());
      m_objPool.pop_front();
    } else {
      item = std::make_shared<T>();
    }
    // 0 marks an item that is back in its pool, so the count skips it when it wraps; otherwise the
    // item handed out then could never go back.
    if (++BasePool<T>::reqSeq == 0) ++BasePool<T>::reqSeq;
    item->SetUsingSeq(BasePool<T>::reqSeq);
    item->SetPoolHolder(std::weak_ptr<IPool>(this->shared_from_this()));
    item->OnActive();
    return item;
  }

  void PushItem(const std::shared_ptr<IPoolItem>& item) override {
    if (!item || item->GetUsingSeq() == 0) return;
    m_objPool.push_back(item);
    item->OnDeactive();
    item->SetUsingSeq(0);
    item->SetPoolHolder({});
  }

 private:
  std::deque<std::shared_ptr<IPoolItem>> m_objPool;
};
