#pragma once
// One pool per item type, kept alive by owner tags. The request counter runs for the whole
// program, so a sequence number is never stamped twice for a type, not even across pool lifetimes.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "framework/IPool.h"
#include "framework/IPoolItem.h"
#include "framework/LOG.h"
#include "framework/TypeNames.h"

template <class T>
class ClassPool;

template <class T>
class BasePool : public IPool {
 public:
  static void Retain(const std::string& tag);
  static void Release(const std::string& tag);

  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }

  virtual void OnCreate() = 0;
  virtual void OnDestroy() = 0;

 protected:
  static inline std::shared_ptr<ClassPool<T>> s_instance;
  static inline uint32_t reqSeq = 0;
  std::set<std::string> mReferenceSet;
};

#include "framework/ClassPool.h"

template <class T>
void BasePool<T>::Retain(const std::string& tag) {
  if (!s_instance) {
    auto pool = std::make_shared<ClassPool<T>>();
    pool->OnCreate();
  }
  s_instance->mReferenceSet.insert(tag);
}

template <class T>
void BasePool<T>::Release(const std::string& tag) {
  if (!s_instance) return;
  std::shared_ptr<ClassPool<T>> pool = s_instance;
  if (pool->mReferenceSet.erase(tag) == 0) LOG::Error("未发现引用:" + tag, true);
  if (pool->mReferenceSet.empty()) pool->OnDestroy();
}
