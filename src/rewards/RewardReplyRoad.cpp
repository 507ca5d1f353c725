#include "rewards/RewardReplyRoad.h"

#include "framework/LOG.h"
#include "rewards/JsonHelper.h"
#include "rewards/ReceiveAnalysis.h"
#include "rewards/phone/PhoneModuieData.h"

namespace {
constexpr const char* kReplyLine = "----userRewardRecordFormCallback---->";
}  // namespace

std::string RewardReplyRoad::ReplyText(const std::any& arg) {
  std::string text;
  if (const auto* s = std::any_cast<std::string>(&arg)) text = *s;
  else if (const auto* c = std::any_cast<const char*>(&arg); c && *c) text = *c;
  // The envelope's content is still encrypted here, so the reply may be logged as it came.
  Log::Info(kReplyLine + text);
  return text;
}

bool RewardReplyRoad::IsError(const std::string& text) {
  if (text != kErrorText) return false;
  Log::Info(std::string(kReplyLine) + "返回错误");
  return true;
}

RewardReplyRoad::Outcome RewardReplyRoad::Apply(const std::string& text, UserRewardRecordSuccessDTO& record) {
  const std::optional<JsonObject> envelope = JsonHelper::JsonToJObject(text);
  if (!envelope || envelope->code != kSuccessCode) return Outcome::Refused;
  Log::Info("解析成功");
  std::optional<UserRewardRecordSuccessDTO> reply =
      ReceiveAnalysis().GetConten<UserRewardRecordSuccessDTO>(kNetName, envelope->content);
  if (!reply) return Outcome::Refused;
  if (!reply->succRequestIdList) return Outcome::NoIdList;
  // A total below zero is no total the game can hold; such a reply changes nothing.
  if (reply->giftFragment < 0 || reply->phoneFragment < 0) {
    Log::Error("奖励上报回复的碎片总数为负，已忽略");
    return Outcome::Refused;
  }
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllgiftFragment(reply->giftFragment);
  data.set_AllphoneFragment(reply->phoneFragment);
  record = *reply;
  return Outcome::Applied;
}
