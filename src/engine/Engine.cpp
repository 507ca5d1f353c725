/*
 * Drives the frame: it advances the clock, then runs each phase's hooks followed by the engine's
 * own work for that phase. Components, delayed calls, routines and scenes live in the registry,
 * queue, scheduler and switcher, and this code decides when each one gets its turn. Destroys and
 * scene loads requested during a frame wait for its last phase, so the earlier phases don't lose
 * objects to them midway.
 */
#include "engine/Engine.h"
#include "engine/SceneLoading.h"

#include <algorithm>

#include "engine/Debug.h"

namespace engine {

Engine& Engine::Get() {
  static Engine instance;
  return instance;
}

Engine::Engine() : clock_(std::make_unique<FixedStepClock>()) {}

void Engine::LogHookError(Component* c, const char* hook, const char* what) {
  // For example "boom (in Door.OnStart on 'Gate')"; a null component or one without an object
  // prints "?" in its place.
  std::string who = c ? c->TypeName() : std::string("?");
  std::string obj = (c && c->gameObject()) ? c->gameObject()->name() : std::string("?");
  Debug::LogError(std::string(what) + " (in " + who + "." + hook + " on '" + obj + "')");
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  int id = nextHook_++;
  hooks_.push_back(std::make_shared<Hook>(Hook{id, phase, order, std::move(fn)}));
  // The stable sort keeps hooks of equal phase and order in the sequence they were added: orders
  // 0, 0, -1 run as the third, the first, the second.
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<Hook>& h) {
    if (h->id != id) return false;
    h->removed = true;  // also where a phase running now holds it
    return true;
  });
}

void Engine::RunHooks(FramePhase p) {
  // Set even when the phase has no hooks, because the component calls that follow in RunFrame rely
  // on it for phase().
  phase_ = p;
  // The phase's hooks as they are now: one a hook adds runs from the next time, one it removes
  // does not run any more. A phase run from inside a hook takes a list of its own.
  std::vector<std::shared_ptr<Hook>> nested;
  std::vector<std::shared_ptr<Hook>>& run = hookDepth_ == 0 ? hookRun_ : nested;
  run.clear();
  for (auto& h : hooks_)
    if (h->phase == p) run.push_back(h);
  ++hookDepth_;
  for (size_t i = 0; i < run.size(); ++i) {
    if (run[i]->removed) continue;
    try {
      run[i]->fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("engine system failed: ") + e.what());
    }
  }
  --hookDepth_;
  // Drops the references, so a removed hook and what it captured are freed now, while the vector
  // keeps its capacity for the next phase.
  run.clear();
}

void Engine::RunFrame() { RunFrame(clock_->NextFrameSeconds()); }

void Engine::RunFrame(double unscaledSeconds) {
  inFrame_ = true;
  // Must come first: RunFixed adds this frame's deltaTime to its accumulator.
  Time::BeginFrame(unscaledSeconds);
  RunFixed();
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Start);
  RunStarts();
  RunHooks(FramePhase::Update);
  registry_.RunComponents<&Component::OnUpdate>("OnUpdate");
  RunHooks(FramePhase::DelayedCalls);
  RunInvokes();
  RunHooks(FramePhase::Routines);
  RunRoutines(false);
  RunHooks(FramePhase::Animations);
  RunHooks(FramePhase::LateUpdate);
  registry_.RunComponents<&Component::OnLateUpdate>("OnLateUpdate");
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  RunRoutines(true);
  RunHooks(FramePhase::Destroy);
  RunDestroys();
  inFrame_ = false;
}

void Engine::RunFixed() {
  phase_ = FramePhase::Fixed;
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  int guard = 0;
  // Whole steps run and the rest carries over: with a step of 0.02, an accumulated 0.05 gives two
  // steps and leaves 0.01. The 1e-9 keeps rounding error from postponing a step that is due.
  while (fixedAccumulator_ + 1e-9 >= step && guard++ < 20) {
    fixedAccumulator_ -= step;
    Time::AdvanceFixed();
    RunHooks(FramePhase::Fixed);
    registry_.RunComponents<&Component::OnFixedUpdate>("OnFixedUpdate");
  }
  // After 20 steps the remaining time is dropped, so one long frame can't make the following ones
  // catch up. With a step of 0.02, an accumulated 1.0 runs 0.4 and discards 0.6.
  if (guard >= 20) fixedAccumulator_ = 0;
}

void Engine::RunStarts() {
  phase_ = FramePhase::Start;
  registry_.RunStarts();
}

void Engine::ScheduleInvoke(std::shared_ptr<InvokeEntry> e) { invokes_.Schedule(std::move(e)); }

void Engine::RunInvokes() {
  phase_ = FramePhase::DelayedCalls;
  invokes_.RunDue(Time::timeAsDouble());
}

std::shared_ptr<RoutineState> Engine::StartRoutine(MonoBehaviour* host, std::shared_ptr<RoutineState> s) {
  return routines_.Start(host, std::move(s));
}

void Engine::RunRoutines(bool endOfFrame) {
  phase_ = endOfFrame ? FramePhase::EndOfFrame : FramePhase::Routines;
  routines_.Run(endOfFrame);
}

void Engine::RunDestroys() {
  phase_ = FramePhase::Destroy;
  registry_.RunDestroys(Time::timeAsDouble());
  // Carries out a load that LoadScene deferred during the frame; Compact follows once both
  // destroys and load are done.
  scenes_.LoadPending([this] { registry_.ClearForSceneLoad(); });
  registry_.Compact();
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_.Register(name, std::move(builder));
}

bool Engine::LoadScene(const std::string& name) {
  return scenes_.Request(name, !inFrame_, [this] { registry_.ClearForSceneLoad(); });
}

void Engine::SendPause(bool paused) {
  registry_.SendToCreated("OnPause", [paused](Component& c) { c.OnPause(paused); });
}

void Engine::SendFocus(bool focused) {
  registry_.SendToCreated("OnFocus", [focused](Component& c) { c.OnFocus(focused); });
}

void Engine::Quit() {
  registry_.SendToCreated("OnQuit", [](Component& c) { c.OnQuit(); });
  Reset();
}

void Engine::Reset() {
  // Objects go first, so delayed calls or routines queued while they are being cleared are dropped
  // by the next two lines.
  registry_.Clear();
  invokes_.Clear();
  routines_.Clear();
  scenes_.Forget();
  fixedAccumulator_ = 0;
  quitRequested_ = false;
  Time::Reset();
}

}  // namespace engine
