#pragma once
// Base of everything that lives in the scene, and the weak handles that observe it.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// What "a null access raises" means here: dereferencing an empty or dead handle.
class NullReferenceError : public std::runtime_error {
 public:
  explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class Object;

// Shared between an object and every handle to it; cleared when the object goes away.
struct ObjectCtl {
  Object* ptr = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  virtual const std::string& name() const = 0;
  virtual void set_name(const std::string& n) = 0;
  // Marked for destruction at the end of this frame (or after `delay` seconds of scaled time).
  bool destroyPending() const { return destroyPending_; }
  // The type name shown in logs and used by the type registry.
  virtual std::string TypeName() const;

  const std::shared_ptr<ObjectCtl>& ctl() const { return ctl_; }

  static void Destroy(Object* obj, float delay = 0.f);
  static void DontDestroyOnLoad(Object* obj);

 protected:
  friend class ObjectRegistry;
  friend class GameObject;
  bool destroyPending_ = false;

 private:
  int id_;
  std::shared_ptr<ObjectCtl> ctl_;
};

// A weak reference to a scene object or component. Cheap to test; dereferencing one whose object
// is gone (or that never had one) throws NullReferenceError.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : ctl_(p ? static_cast<const Object*>(p)->ctl() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : ctl_(o.ctl_) {}

  T* get() const { return ctl_ && ctl_->ptr ? static_cast<T*>(ctl_->ptr) : nullptr; }
  bool alive() const { return ctl_ && ctl_->ptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  T* checked() const {
    T* p = get();
    if (!p) throw NullReferenceError(ctl_ ? "access to a destroyed object" : "access to an empty handle");
    return p;
  }
  void reset() { ctl_.reset(); }

  // Identity, not liveness: two handles to the same object stay equal after it is gone.
  template <class U>
  bool operator==(const Handle<U>& o) const { return ctl_ == o.ctl_; }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* p) const { return get() == p && (p != nullptr || !alive()); }

  template <class U>
  Handle<U> As() const {
    U* u = dynamic_cast<U*>(get());
    return u ? Handle<U>(u) : Handle<U>();
  }
  const void* key() const { return ctl_.get(); }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<ObjectCtl> ctl_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& h) const noexcept { return std::hash<const void*>()(h.key()); }
};
