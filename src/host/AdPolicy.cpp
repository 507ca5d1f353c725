/*
 * Turns policy text into an AdPolicy and back, and maps an answer to its outcome. Parse accepts
 * the four names exactly as written and yields nothing for other text, so a caller can tell a bad
 * setting from a default one.
 */
#include "host/AdPolicy.h"

#include <charconv>

namespace host {

std::optional<AdPolicy> AdPolicy::Parse(const std::string& text) {
  std::string name = text;
  int frames = 0;
  if (size_t colon = text.find(':'); colon != std::string::npos) {
    name = text.substr(0, colon);
    const char* b = text.data() + colon + 1;
    const char* e = text.data() + text.size();
    auto [p, ec] = std::from_chars(b, e, frames);
    // The number must fill the rest of the text: "reward:30" gives 30 frames, while "reward:",
    // "reward:3x" and "reward:-1" are refused.
    if (ec != std::errc() || p != e || b == e || frames < 0) return std::nullopt;
  }
  AdPolicy out;
  if (name == "reward") out.answer = Answer::Reward;
  else if (name == "noReward") out.answer = Answer::NoReward;
  else if (name == "noFill") out.answer = Answer::NoFill;
  else if (name == "panel") out.answer = Answer::Panel;
  else return std::nullopt;
  out.delayFrames = frames;
  return out;
}

std::string AdPolicy::ToString() const {
  const char* n = answer == Answer::Reward ? "reward"
                  : answer == Answer::NoReward ? "noReward"
                  : answer == Answer::NoFill ? "noFill"
                                             : "panel";
  return delayFrames > 0 ? std::string(n) + ":" + std::to_string(delayFrames) : std::string(n);
}

AdOutcome OutcomeOf(AdPolicy::Answer a, bool rewarded) {
  switch (a) {
    case AdPolicy::Answer::Reward: return {true, rewarded ? 1 : 0};
    case AdPolicy::Answer::NoReward: return {true, 0};
    case AdPolicy::Answer::NoFill:
    // Panel has no fixed outcome; AdService hands it to the presenter before getting here.
    case AdPolicy::Answer::Panel: return {false, 0};
  }
  return {false, 0};
}

}  // namespace host
