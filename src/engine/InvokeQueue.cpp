/*
 * Runs delayed calls in order of due time, with seq settling ties in scheduling order. Cancelled
 * entries stay queued until they reach the top and are skipped there.
 */
#include "engine/InvokeQueue.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/DueTime.h"

namespace engine {

void InvokeQueue::Schedule(std::shared_ptr<InvokeEntry> e) {
  e->seq = ++seq_;
  queue_.push(std::move(e));
}

void InvokeQueue::RunDue(double now) {
  std::vector<std::shared_ptr<InvokeEntry>>& again = again_;
  again.clear();
  while (!queue_.empty() && queue_.top()->due <= now + kTimeEpsilon) {
    auto e = queue_.top();
    queue_.pop();
    if (e->cancelled) continue;
    MonoBehaviour* mb = e->target.get();
    if (!mb || mb->destroyPending()) {
      e->cancelled = true;
      continue;
    }
    if (e->rate < 0) e->done = true;
    Engine::Get().Guard(mb, e->method.c_str(), [&] { mb->CallMethod(e->method); });
    // Checked after the call, since the method may cancel its own repeat.
    if (e->rate > 0 && !e->cancelled) {
      e->due += e->rate;
      // A repeat that is due again this frame waits for the next one.
      if (e->due <= now + kTimeEpsilon) e->due = now + e->rate;
      again.push_back(e);
    }
  }
  // Requeued only after the loop, with a fresh seq.
  for (auto& e : again) Schedule(e);
  again.clear();
}

void InvokeQueue::Clear() {
  while (!queue_.empty()) queue_.pop();
  again_.clear();
}

}  // namespace engine
