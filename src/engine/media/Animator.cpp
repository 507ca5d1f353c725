/*
 * Turns parameter writes into property animations. A write that changes a stored parameter scans
 * the transition table at once, updates the state name and queues one run per animated property.
 * OnUpdate then moves the queued runs forward by frame time and hands each value to the bound
 * setter. The last value of a property is kept whether or not a setter is bound, so a later
 * transition can pick up from it.
 */
#include "engine/media/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool v) { Changed(name, v ? 1 : 0); }
bool Animator::GetBool(const std::string& name) const { return GetInteger(name) != 0; }
void Animator::SetInteger(const std::string& name, int v) { Changed(name, v); }
int Animator::GetInteger(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second;
}

void Animator::BindProperty(const std::string& property, Setter set, Getter get) {
  bound_[property] = {std::move(set), std::move(get)};
}

std::pair<Animator::Setter, Animator::Getter> Animator::Bind(const std::string& property) {
  // An entry whose setter is empty counts as unbound, and its getter is then ignored too.
  if (auto it = bound_.find(property); it != bound_.end() && it->second.first) return it->second;
  return {};
}

void Animator::Changed(const std::string& name, int v) {
  auto it = params_.find(name);
  // The first write of a name counts as a change even when it stores 0, so a row waiting for false
  // fires although GetBool already returned false.
  bool changed = it == params_.end() || it->second != v;
  params_[name] = v;
  if (!changed) return;
  for (const auto& t : transitions_) {
    if (t.parameter != name || t.value != v) continue;
    if (!t.state.empty()) state_ = t.state;
    if (t.property.empty()) continue;
    auto [set, get] = Bind(t.property);
    // The start value comes from the row, then the live getter, then the tracked value. With none
    // of these it is the target, so the property simply holds still there.
    float from = t.from ? *t.from
                 : get  ? get()
                 : values_.count(t.property) ? values_[t.property]
                                             : t.to;
    // A new transition on a property replaces the running one, starting from where it stands.
    std::erase_if(running_, [&](const Running& r) { return r.property == t.property; });
    // Instant rows finish here and never enter running_, which keeps the division by duration in
    // OnUpdate above zero.
    if (t.duration <= 0) {
      values_[t.property] = t.to;
      if (set) set(t.to);
      continue;
    }
    values_[t.property] = from;
    if (set) set(from);
    running_.push_back(Running{t.property, from, t.to, t.duration, 0});
  }
}

void Animator::OnUpdate() {
  float dt = Time::deltaTime();
  for (auto& r : running_) {
    r.elapsed += dt;
    // A 0.5 s run that has reached 0.6 s gives 1.2, clamped to 1, so a long frame cannot
    // overshoot.
    float k = std::clamp(r.elapsed / r.duration, 0.0f, 1.0f);
    float v = r.from + (r.to - r.from) * k;
    values_[r.property] = v;
    if (auto set = Bind(r.property).first) set(v);
  }
  // Finished runs go only after the loop has delivered their end value.
  std::erase_if(running_, [](const Running& r) { return r.elapsed >= r.duration; });
}

void Animator::SetTransitionsFromJson(const nlohmann::json& j) {
  if (!j.is_array()) throw std::runtime_error("animator transitions must be a list");
  // Filled aside and moved in at the end, so a throw leaves the current table as it was.
  std::vector<AnimatorTransition> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    auto where = "animator transition " + std::to_string(i);
    if (!e.is_object() || !e.contains("when") || !e["when"].is_string())
      throw std::runtime_error(where + ": needs a \"when\" parameter name");
    AnimatorTransition t;
    t.parameter = e["when"].get<std::string>();
    if (e.contains("is")) {
      if (e["is"].is_boolean()) t.value = e["is"].get<bool>() ? 1 : 0;
      else if (e["is"].is_number_integer()) t.value = e["is"].get<int>();
      else throw std::runtime_error(where + ": \"is\" must be a bool or an int");
    } else {
      t.value = 1;
    }
    t.state = e.value("state", std::string());
    t.property = e.value("property", std::string());
    if (e.contains("to") && e["to"].is_number()) t.to = e["to"].get<float>();
    if (e.contains("from") && e["from"].is_number()) t.from = e["from"].get<float>();
    if (e.contains("duration") && e["duration"].is_number()) t.duration = e["duration"].get<float>();
    out.push_back(std::move(t));
  }
  transitions_ = std::move(out);
}

}  // namespace engine
