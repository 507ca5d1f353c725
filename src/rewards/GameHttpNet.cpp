/*
 * Sends one report of the current reward row and brings the reply back to the main thread.
 * UserRewardRecord checks the address, copies the row into a form and gives a finished request to
 * a worker, which does the blocking fetch. Both the refused and the sent path end in Answer. Only
 * copies of the request and the callback cross to the worker, so the row may change meanwhile.
 */
#include "rewards/GameHttpNet.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/net/Http.h"
#include "framework/LOG.h"
#include "framework/LoomUtil.h"
#include "framework/ShippedSettings.h"
#include "rewards/JsonHelper.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/UserRewardRecordForm.h"

namespace {

// The reply travels as a std::any holding a std::string, the type the callback has to cast to. The
// callback is captured by value because the caller's reference may be gone when the queue runs.
void Answer(const EventHandler& callback, std::string text) {
  LoomUtil::QueueOnMainThread([callback](const std::any& reply) { callback(reply); }, std::any(std::move(text)));
}

}  // namespace

GameHttpNet& GameHttpNet::Instance() {
  static GameHttpNet instance;
  return instance;
}

void GameHttpNet::UserRewardRecord(const EventHandler& vCallBackHandler) {
  if (!vCallBackHandler) return;
  // The answer comes back through the main-thread queue, which must exist before a worker uses it.
  LoomUtil::Initialize();
  // A missing setting is checked as an empty address; reading *url further down relies on Refusal
  // turning that down.
  const std::optional<std::string> url = ShippedSettings::Text(kUrlSetting);
  if (const std::optional<std::string> why = engine::Http::Refusal(url.value_or(""))) {
    Log::Info("奖励上报未发送: " + *why);
    Answer(vCallBackHandler, "error");
    return;
  }
  UserRewardRecordForm form;
  form.requestId = ++nextRequestId_;
  // Without a current row the form keeps its own defaults and is still sent.
  if (const auto& row = PlayerLink::Get().NowUseRewardConfigDTO()) {
    form.rewardLevel = row->rewardLevel;
    form.bonus = row->bonus;
    form.goldCoin = row->goldCoin;
    form.points = row->points;
    form.phoneFragment = row->phoneFragment;
    form.giftFragment = row->giftFragment;
    form.redPacketMoney = row->redPacketMoney;
    form.needDouble = row->doubleCan;
    form.multipleTimes = row->multipleTimes;
  }
  engine::HttpRequest request;
  request.method = "POST";
  request.url = *url;
  request.headers["Content-Type"] = "application/json";
  request.body = JsonHelper::ObjectToJson(form);
  request.timeoutMs = kWaitMs;
  Log::Info("奖励上报: " + engine::Http::WithoutQuery(*url) + " 请求 " + std::to_string(form.requestId));
  LoomUtil::RunAsync([request = std::move(request), callback = vCallBackHandler] {
    engine::HttpResponse response = engine::Http::Fetch(request);
    // A body of exactly 65536 bytes still passes; one more byte makes it "error".
    if (!response.ok || response.status != 200 || response.body.size() > kMaxReplyBytes) {
      // Worker threads stay out of the log; the caller's "error" line tells what happened.
      Answer(callback, "error");
      return;
    }
    Answer(callback, std::move(response.body));
  });
}
