#pragma once
// The steps a reward report's reply takes, shared by the prize wheel, the sign-in pop-up and the
// task rows: the reply text and its log lines, and on the main thread the envelope, the decoded
// record and the fragment totals it sets. Each class keeps its own pending flag and its own
// finishing step.
#include <any>
#include <string>

#include "rewards/UserRewardRecordSuccessDTO.h"

class RewardReplyRoad {
 public:
  static constexpr int kTimeOutMs = 8000;
  static constexpr int kSuccessCode = 20000;
  static constexpr const char* kNetName = "userRewardRecordFormCallback";
  static constexpr const char* kErrorText = "error";

  enum class Outcome {
    Applied,   // code 20000 with the id list: the fragment totals are the server's now
    NoIdList,  // code 20000 without the id list: nothing changes and the report stays pending
    Refused,   // any other code, or a reply that cannot be read: nothing changes
  };

  // The reply as text (a string or a C string; anything else reads as ""), logged.
  static std::string ReplyText(const std::any& arg);
  // True for the failed-request text, which is logged as such.
  static bool IsError(const std::string& text);
  // Reads the envelope and acts on it; `record` receives the decoded reply when it is Applied.
  static Outcome Apply(const std::string& text, UserRewardRecordSuccessDTO& record);
};
