#pragma once
// Animator stand-in: bool and int parameters drive a small table of transitions. Each transition
// names a parameter and the value that fires it, and animates one property (e.g. "alpha") to a
// value over a duration. A property reaches its target through the setter a component binds for it;
// an unbound property is still tracked, so a later transition starts from where it stands.
//
// Table in a template (the "transitions" field):
//   [{"when": "show", "is": false, "state": "Hide", "property": "alpha", "to": 0, "duration": 0.5},
//    {"when": "show", "is": true,  "state": "Show", "property": "alpha", "to": 1, "duration": 0.3}]
// "is" is a bool or an int; "from" optionally sets the property before the animation starts.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AnimatorTransition {
  std::string parameter;
  int value = 0;  // bools as 0 / 1
  std::string state;
  std::string property;
  float to = 0;
  std::optional<float> from;
  float duration = 0;
};

class Animator : public Behaviour {
 public:
  using Setter = std::function<void(float)>;
  using Getter = std::function<float()>;

  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;

  void SetTransitions(std::vector<AnimatorTransition> t) { transitions_ = std::move(t); }
  // Throws std::runtime_error naming the bad entry.
  void SetTransitionsFromJson(const nlohmann::json& j);
  // Binds a property's setter (and getter, to start from its current value).
  void BindProperty(const std::string& property, Setter set, Getter get = {});

  const std::string& currentState() const { return state_; }
  bool isAnimating() const { return !running_.empty(); }

  void OnUpdate() override;

 private:
  void Changed(const std::string& name, int v);
  std::pair<Setter, Getter> Bind(const std::string& property);
  struct Running {
    std::string property;
    float from, to, duration, elapsed;
  };
  std::map<std::string, int> params_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, std::pair<Setter, Getter>> bound_;
  std::map<std::string, float> values_;
  std::vector<Running> running_;
  std::string state_;
};

}  // namespace engine
