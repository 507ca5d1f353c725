#pragma once
// Delayed and repeating calls of a component's method by name, in due order.
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class MonoBehaviour;

struct InvokeEntry {
  Handle<MonoBehaviour> target;
  std::string method;
  double due = 0;
  double rate = -1;  // below zero: once
  bool cancelled = false;
  bool done = false;
  unsigned long long seq = 0;
};

class InvokeQueue {
 public:
  void Schedule(std::shared_ptr<InvokeEntry> e);
  // Calls everything due by `now`; a call whose target is gone is dropped silently.
  void RunDue(double now);
  size_t size() const { return queue_.size(); }
  void Clear();

 private:
  struct Later {
    bool operator()(const std::shared_ptr<InvokeEntry>& a, const std::shared_ptr<InvokeEntry>& b) const {
      return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
  };
  std::priority_queue<std::shared_ptr<InvokeEntry>, std::vector<std::shared_ptr<InvokeEntry>>, Later> queue_;
  std::vector<std::shared_ptr<InvokeEntry>> again_;  // kept between frames
  unsigned long long seq_ = 0;
};

}  // namespace engine
