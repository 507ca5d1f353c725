#pragma once
// The routines hosted on components: started at once, resumed when what they wait for is there.
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class MonoBehaviour;

class RoutineScheduler {
 public:
  // Runs the routine to its first wait and keeps it.
  std::shared_ptr<RoutineState> Start(MonoBehaviour* host, std::shared_ptr<RoutineState> state);
  // Resumes the routines whose wait is over: frame, time and child waits, or the end of the frame.
  void Run(bool endOfFrame);
  size_t size() const { return routines_.size(); }
  void Clear() { routines_.clear(); }

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
