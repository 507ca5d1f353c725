#pragma once
// A process-wide list of per-frame handlers, repeating timers and one-shot delayed calls, all
// counted in seconds of the frame time its owner hands to Update. Delayed calls may be queued and
// removed from any thread; timers and the per-frame handlers belong to the thread that runs Update.
#include <any>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Delegate.h"

class UpdateManager {
 public:
  using UpdateHandler = engine::Delegate<void(float)>;
  using VoidEventHandler = engine::Delegate<void()>;
  using EventHandler = engine::Delegate<void(const std::any&)>;

  struct TimerArgs {
    int repeatCount = 1;  // -1 repeats for ever; any other value counts down, firing at least once
    float currentTime = 0;
    float delay = 0;
    VoidEventHandler handler;
  };
  struct DelayCallArgs {
    float currentTime = 0;
    float delay = 0;
    std::any parameter;
    EventHandler handler;
  };

  // Shared, so a thread that still holds the manager keeps a live object across DisposeInstance.
  static std::shared_ptr<UpdateManager> GetInstance();
  static void DisposeInstance();
  void Dispose();

  void AddUpdateHandler(const UpdateHandler& handler);
  void RemoveUpdateHandler(const UpdateHandler& handler);

  void AddTimerHandler(const VoidEventHandler& handler, float delay, int repeatCount);
  void RemoveTimerHandler(const VoidEventHandler& handler);
  void DelayCall(const VoidEventHandler& handler, float delay);
  void RemoveDelayCall(const VoidEventHandler& handler);

  void DelayCall(const EventHandler& handler, float delay, const std::any& parameter);
  void DelayCallNextFrame(const EventHandler& handler, const std::any& parameter);
  void RemoveDelayCall(const EventHandler& handler);

  void Update(float deltaTime);

  size_t TimerCount() const { return mTimerHandlers.size(); }
  size_t DelayCallCount() const;

 private:
  bool disposed_ = false;
  engine::MulticastDelegate<void(float)> mUpdateHandler;
  std::vector<std::shared_ptr<TimerArgs>> mTimerHandlers;
  std::vector<std::shared_ptr<TimerArgs>> mTimerDeleteHandlers;
  std::vector<std::shared_ptr<DelayCallArgs>> mDelayCallHandlers;
  std::vector<std::shared_ptr<DelayCallArgs>> mDelayDeleteHandlers;
  // Re-entrant: a delayed call's handler runs under it and may queue or remove delayed calls.
  mutable std::recursive_mutex mLocker;

  static inline std::mutex s_instanceLock;
  static inline std::shared_ptr<UpdateManager> mInstance;
};
