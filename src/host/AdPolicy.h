#pragma once
// How the simulated host answers an advertisement request.
#include <optional>
#include <string>

namespace host {

struct AdOutcome {
  bool fromAd = false;  // an advertisement was shown
  int rewardCount = 0;  // 1 when a rewarded one was watched to the end
  bool operator==(const AdOutcome&) const = default;
};

struct AdPolicy {
  enum class Answer {
    Reward,    // watched to the end: (true, 1)
    NoReward,  // shown, closed early: (true, 0)
    NoFill,    // nothing to show: (false, 0)
    Panel,     // the on-screen panel decides
  };
  Answer answer = Answer::Reward;
  int delayFrames = 0;  // Reward/NoReward/NoFill: frames to wait once the request is taken up

  static AdPolicy Now(Answer a) { return AdPolicy{a, 0}; }
  static AdPolicy AfterFrames(Answer a, int frames) { return AdPolicy{a, frames < 0 ? 0 : frames}; }

  // "reward", "noReward", "noFill", "panel", each optionally followed by ":N" frames.
  static std::optional<AdPolicy> Parse(const std::string& text);
  std::string ToString() const;
  bool operator==(const AdPolicy&) const = default;
};

// The outcome a policy gives without a panel; a full-screen advertisement has no reward.
AdOutcome OutcomeOf(AdPolicy::Answer a, bool rewarded);

}  // namespace host
