#pragma once
// Base of the pooled load tasks (asset tasks and archive tasks). A task is shared: whoever still
// holds one keeps a valid object, and its pool sequence tells handles whether it was recycled.
#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "framework/PoolItem.h"

class AbWork;
class AbResConfig;
class AbResItem;

// Who holds a task: a text (tags, task keys) compares by value, anything else by identity. An
// identity is never dereferenced, so a holder that is gone can only leave a stale entry behind.
class AbReferencer {
 public:
  AbReferencer(std::string text) : v_(std::move(text)) {}
  AbReferencer(const char* text) : v_(std::string(text ? text : "")) {}
  AbReferencer(const void* identity) : v_(identity) {}
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  const std::string* text() const { return std::get_if<std::string>(&v_); }
  const void* identity() const {
    auto p = std::get_if<const void*>(&v_);
    return p ? *p : nullptr;
  }
  std::string ToString() const;
  auto operator<=>(const AbReferencer&) const = default;
  bool operator==(const AbReferencer&) const = default;

 private:
  std::variant<std::string, const void*> v_;
};

class AbTask : public PoolItem {
 public:
  static constexpr int MAX_BUNDLE_ASYNC_NUM = 4;
  static inline int cur_bundle_async_num = 0;
  static constexpr int MAX_ASSET_ASYNC_NUM = 8;
  static inline int cur_asset_async_num = 0;

  // The context that made the task; empty once cleared. Contexts live for the program, but a task
  // held past its context must not reach a dead one.
  std::weak_ptr<AbWork> woker;
  std::optional<std::string> strError;
  bool mIsDone = false;
  std::shared_ptr<AbResConfig> abConfig;
  std::shared_ptr<AbResItem> abConfigItem;

  void OnActive() override {}
  void OnDeactive() override { Clear(); }

  virtual bool Update() = 0;
  virtual bool IsDone(bool bRecursively) = 0;
  virtual float Progress(bool bRecursively) = 0;
  virtual void Retain(const AbReferencer& referencer) = 0;
  virtual void Release(const AbReferencer& referencer, bool bRecursively) = 0;
  virtual void DoneInvoke() = 0;
  virtual void Clear();
  virtual std::string ToString() const = 0;
};
