#pragma once
// Services that come into being on first use and live for the rest of the process.
#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  virtual void Init() {}
  virtual void UnInit() {}

  static T& Instance() {
    if (T* p = published_.load(std::memory_order_acquire)) return *p;
    // Recursive: a constructor or Init that reaches its own Instance must not deadlock.
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (!_instance) {
      _instance = std::make_unique<T>();
      T* p = _instance.get();
      p->Init();
      published_.store(p, std::memory_order_release);
    }
    return *_instance;
  }
  static T& GetInstance() { return Instance(); }

  static void DestroyInstance() {
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (!_instance) return;
    published_.store(nullptr, std::memory_order_release);
    _instance->UnInit();
    _instance.reset();
  }

 private:
  static inline std::unique_ptr<T> _instance;
  static inline std::atomic<T*> published_{nullptr};
  static inline std::recursive_mutex syslock;
};
