/*
 * Carries each advertisement request to its listener by way of the main thread queue. Request
 * posts TakeUp, which either gives the request to the presenter or waits the policy's frames; both
 * paths lead to AdCompletion::Complete, after which Deliver calls the listener and records the
 * result. A request keeps the generation it was made in, and Reset raises that counter, so queued
 * steps of older requests drop out.
 */
#include "host/AdService.h"

#include "engine/Debug.h"
#include "host/HostNames.h"
#include "host/HostProxy.h"
#include "host/MainThreadQueue.h"

namespace host {

struct AdCompletion::State {
  AdService* service = nullptr;
  uint64_t generation = 0;
  AdRequestInfo info;
  ProxyPtr listener;
  std::atomic<bool> done{false};
};

bool AdCompletion::Complete(AdOutcome outcome) const {
  // The atomic exchange lets one caller win even when two threads complete at the same moment.
  if (!s_ || s_->done.exchange(true)) return false;
  MainThreadQueue& q = MainThreadQueue::Get();
  // Inside the frame-start drain the listener can be called at once; from anywhere else (a
  // button, another thread) it waits for the next frame start, so it always runs at one point.
  if (q.IsMainThread() && q.draining()) {
    s_->service->Deliver(*s_, outcome);
  } else {
    // The queued task holds its own share of the state, which therefore outlives this completion.
    auto s = s_;
    q.Post([s, outcome] { s->service->Deliver(*s, outcome); });
  }
  return true;
}

const AdRequestInfo& AdCompletion::info() const {
  static const AdRequestInfo none;
  return s_ ? s_->info : none;
}

void AdService::Request(bool rewarded, const std::string& entrance, bool isFromVanta, ProxyPtr listener) {
  if (!listener) {
    engine::Debug::LogWarning("host: advertisement \"" + entrance + "\" requested without a listener; ignored");
    return;
  }
  auto s = std::make_shared<AdCompletion::State>();
  s->service = this;
  s->generation = generation_.load();
  s->info = AdRequestInfo{nextId_++, rewarded, entrance, isFromVanta};
  s->listener = std::move(listener);
  ++requested_;
  MainThreadQueue::Get().Post([this, s] { TakeUp(s); });
}

void AdService::TakeUp(const std::shared_ptr<AdCompletion::State>& s) {
  if (s->generation != generation_.load()) return;
  engine::Debug::Log("host: advertisement \"" + s->info.entrance + "\" (" +
                     (s->info.rewarded ? "rewarded" : "full-screen") + ", " + policy_.ToString() + ")");
  if (policy_.answer == AdPolicy::Answer::Panel) {
    if (presenter_) {
      presenter_->Present(AdCompletion(s), seconds_);
    } else {
      engine::Debug::LogWarning("host: no advertisement panel; answering \"no fill\"");
      AdCompletion(s).Complete(OutcomeOf(AdPolicy::Answer::NoFill, s->info.rewarded));
    }
    return;
  }
  WaitThenComplete(s, OutcomeOf(policy_.answer, s->info.rewarded), policy_.delayFrames);
}

// Posts itself again with one frame less: from 2, the calls run with 2, 1 and 0, and the last one
// completes.
void AdService::WaitThenComplete(std::shared_ptr<AdCompletion::State> s, AdOutcome o, int frames) {
  if (frames <= 0) {
    AdCompletion(s).Complete(o);
    return;
  }
  MainThreadQueue::Get().Post([this, s, o, frames] {
    if (s->generation == generation_.load()) WaitThenComplete(s, o, frames - 1);
  });
}

void AdService::Deliver(AdCompletion::State& s, AdOutcome o) {
  if (s.generation != generation_.load()) return;
  // Counted before the call, so a listener that asks for openCount no longer finds its own request
  // in it.
  ++answeredCount_;
  // A rewarded listener takes the shown flag and the reward count, a full-screen one the flag
  // alone.
  CallResult r = s.info.rewarded ? s.listener->Invoke(names::kAdCloseMethod, {o.fromAd, o.rewardCount})
                                 : s.listener->Invoke(names::kAdCloseMethod, {o.fromAd});
  if (!r.ok())
    engine::Debug::LogError("host: the listener of advertisement \"" + s.info.entrance + "\" failed: " + r.message);
  answered_.push_back(Record{s.info, o, r.status});
  // The host lets go of the listener once it has answered.
  s.listener.reset();
}

void AdService::Reset() {
  // nextId_ is not set back, so request ids stay distinct across resets.
  ++generation_;
  requested_ = 0;
  answeredCount_ = 0;
  answered_.clear();
}

}  // namespace host
