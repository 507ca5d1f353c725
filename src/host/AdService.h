#pragma once
// The simulated host's advertisements. Every request is answered exactly once, on the main thread,
// whatever the policy, also when nothing can be shown.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/AdPolicy.h"
#include "host/HostValue.h"

namespace host {

struct AdRequestInfo {
  uint64_t id = 0;
  bool rewarded = false;
  std::string entrance;
  bool isFromVanta = false;
};

// The one answer of one request. Copies share it: the first Complete wins, later ones are refused.
// Any thread; the listener is always called on the main thread.
class AdCompletion {
 public:
  AdCompletion() = default;  // answers nothing
  bool Complete(AdOutcome outcome) const;
  const AdRequestInfo& info() const;

 private:
  friend class AdService;
  struct State;
  explicit AdCompletion(std::shared_ptr<State> s) : s_(std::move(s)) {}
  std::shared_ptr<State> s_;
};

// Shows an advertisement on screen. Called on the main thread; it must complete `done` in every
// case (closed, watched, refused because one is already showing, torn down).
class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  virtual void Present(const AdCompletion& done, double seconds) = 0;
};

class AdService {
 public:
  struct Record {
    AdRequestInfo info;
    AdOutcome outcome;
    CallStatus listenerStatus = CallStatus::Ok;
  };

  void SetPolicy(const AdPolicy& p) { policy_ = p; }
  const AdPolicy& policy() const { return policy_; }
  void SetPresenter(std::shared_ptr<IAdPresenter> p) { presenter_ = std::move(p); }
  void SetSeconds(double s) { seconds_ = s > 0 ? s : seconds_; }
  double seconds() const { return seconds_; }

  // Any thread. The request is taken up at the start of the next frame; `listener` implements the
  // rewarded or the full-screen close listener. A null listener is logged and nothing is called.
  void Request(bool rewarded, const std::string& entrance, bool isFromVanta, ProxyPtr listener);

  uint64_t requestCount() const { return requested_.load(); }
  // Main thread: the answers given so far, oldest first.
  const std::vector<Record>& answered() const { return answered_; }
  // Requests not answered yet.
  uint64_t openCount() const { return requested_.load() - answeredCount_.load(); }

  // Forgets open requests without answering them, for a new test.
  void Reset();

 private:
  friend class AdCompletion;
  void TakeUp(const std::shared_ptr<AdCompletion::State>& s);
  void WaitThenComplete(std::shared_ptr<AdCompletion::State> s, AdOutcome o, int frames);
  void Deliver(AdCompletion::State& s, AdOutcome o);

  AdPolicy policy_;
  std::shared_ptr<IAdPresenter> presenter_;
  double seconds_ = 5.0;
  std::atomic<uint64_t> nextId_{1};
  std::atomic<uint64_t> requested_{0};
  std::atomic<uint64_t> answeredCount_{0};
  std::atomic<uint64_t> generation_{0};
  std::vector<Record> answered_;
};

}  // namespace host
