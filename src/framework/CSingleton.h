#pragma once
// Base of the framework's managers. The start component creates and destroys them in its fixed
// orders; reading one that does not exist is a start-up ordering bug, so it is logged loudly and
// nothing is made behind the caller's back.
#include <memory>

#include "framework/LOG.h"
#include "framework/TypeNames.h"

template <class T>
class CSingleton {
 public:
  virtual ~CSingleton() = default;
  virtual void Init() {}
  virtual void UnInit() {}

  static void CreateInstance() {
    if (s_instance) return;
    s_instance = std::make_unique<T>();
    // Stored first, so an Init that reads Instance finds its own object.
    s_instance->Init();
  }
  static void DestroyInstance() {
    if (!s_instance) return;
    s_instance->UnInit();
    s_instance.reset();
  }
  static T* Instance() {
    if (!s_instance) {
      LOG::Error("未创建实例:" + FullTypeName<T>(), true);
      return nullptr;
    }
    return s_instance.get();
  }
  static T* GetInstance() { return Instance(); }
  static bool HasInstance() { return s_instance != nullptr; }
  static void CheckDestroy() {
    if (s_instance) LOG::Error("实例未销毁:" + FullTypeName<T>(), true);
  }

 private:
  static inline std::unique_ptr<T> s_instance;
};
