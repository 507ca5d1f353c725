// The reward-report road against a real server on the loopback address: what is sent, and what a
// good reply, an error, a garbled reply and no reply at all do to the fragment totals and to the
// wheel, the sign-in pop-up and the task row waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/LoomUtil.h"
#include "game/PlayerDataManger.h"
#include "rewards/EDS.h"
#include "rewards/GameHttpNet.h"
#include "rewards/ReceiveAnalysis.h"
#include "rewards/RewardConfigDTO.h"
#include "game/RewardFixture.h"
#include "rewards/RewardReplyRoad.h"
#include "rewards/TimeOutDealwith.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneLottery.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneSignCtrl.h"
#include "rewards/phone/SuipianItem.h"
#include "rewards/phone/UIBase.h"
#include "rewards/phone/UIPathName.h"
#include "support/LoopbackHttpServer.h"

using engine::Preferences;
using testsupport::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Game seconds after a report starts: just before its time-out, and just after.
constexpr double kBeforeTimeOut = 7.8;
constexpr double kAfterTimeOut = 8.3;

class RewardReplyRoadTest : public rewardtest::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    engine::GameObject::Create("LoomUtil")->AddComponent<LoomUtil>();
    UIBase::Instance().layOut = 0;
    data().set_AllphoneFragment(3);
    data().set_AllgiftFragment(4);
    row_ = std::make_shared<RewardConfigDTO>();
    row_->rewardLevel = 77;
    row_->phoneFragment = 2;
    row_->giftFragment = 1;
    row_->dayLimit = 5;
  }
  void TearDown() override {
    server_.reset();  // ends a held reply, so no fetch outlives the test's server
    for (int i = 0; i < 400 && LoomUtil::numThreads > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PhoneModuieData::Instance().PhoneSignRewardConfigDTO = nullptr;
    PhoneModuieData::Instance().PhoneRewardConfigDTO = nullptr;
    PlayerDataManger::Instance().NowUseRewardConfigDTO = nullptr;
    RewardTest::TearDown();
  }
  static PhoneModuieData& data() { return PhoneModuieData::Instance(); }

  // Starts the server and names it in the settings file.
  void Serve(LoopbackHttpServer::Handler handler) {
    server_ = std::make_unique<LoopbackHttpServer>(std::move(handler));
    std::ifstream shipped(std::string(TM_RESOURCES_DIR) + "/Config/settings.json");
    std::stringstream text;
    text << shipped.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str());
    settings[GameHttpNet::kUrlSetting] = server_->Base() + "/reward/record";
    OverrideResource("Config/settings.json", settings.dump());
  }
  // An envelope whose content is the record encrypted with the shipped key, in the standard
  // Base64 alphabet the reading side takes.
  static std::string Envelope(int code, const std::string& record) {
    std::string content = EDS().EDS_Encryption(record, ReceiveAnalysis::RewardReportKey().value()).value();
    for (char& c : content) c = c == '-' ? '+' : c == '_' ? '/' : c;
    return nlohmann::json{{"code", code}, {"content", content}}.dump();
  }
  void FramesUntilGameTime(double t) {
    while (engine::Time::timeAsDouble() < t) Frames(1);
  }
  // Lets a reply that has come reach the game: the sender's hand-off, then the reply's own.
  void Settle() {
    FramesUntil([] { return LoomUtil::numThreads == 0; });
    Frames(3);
  }

  std::unique_ptr<LoopbackHttpServer> server_;
  std::shared_ptr<RewardConfigDTO> row_;
};

const char* kGood = R"({"succRequestIdList":[1],"phoneFragment":31,"giftFragment":12,"goldCoin":9})";

TEST_F(RewardReplyRoadTest, TheSignInReportFinishesOnEachKindOfReply) {
  struct Case {
    const char* name;
    Reply reply;
    int phone, gift;     // totals afterwards
    bool waitsForTimeOut;  // no reply, or one that leaves the report pending
  };
  const Case cases[] = {
      {"good reply", Reply{200, Envelope(20000, kGood)}, 31, 12, false},
      {"server error", Reply{500, "{}"}, 3, 4, false},
      {"dropped connection", [] { Reply r; r.dropConnection = true; return r; }(), 3, 4, false},
      {"refusing code", Reply{200, Envelope(40001, kGood)}, 3, 4, false},
      {"garbled envelope", Reply{200, "<html>busy</html>", "text/html"}, 3, 4, false},
      {"garbled content", Reply{200, R"({"code":20000,"content":"not-base64!"})"}, 3, 4, false},
      {"negative totals", Reply{200, Envelope(20000, R"({"succRequestIdList":[1],"phoneFragment":-5})")}, 3, 4, false},
      {"reply without ids", Reply{200, Envelope(20000, R"({"phoneFragment":50,"giftFragment":50})")}, 3, 4, true},
      {"no reply", [] { Reply r; r.delayMs = 60000; return r; }(), 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data().set_AllphoneFragment(3);
    data().set_AllgiftFragment(4);
    Preferences::SetInt(KeyNameSaverData::HadSignDay, 2);
    Preferences::SetInt(KeyNameSaverData::ToDayHadSign, 0);
    data().PhoneSignRewardConfigDTO = row_;
    Serve([reply = c.reply](const LoopbackHttpServer::Request&) { return reply; });

    engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneSign, nullptr, UIPathName::PhoneUIModleLayOut);
    ASSERT_NE(go, nullptr);
    engine::Handle<PhoneSignCtrl> sign(go->GetComponent<PhoneSignCtrl>());
    sign->Init(nullptr);
    const double sent = engine::Time::timeAsDouble();
    sign->UserRewardRecordServer();
    EXPECT_TRUE(sign->UserRewardRecordTimeOut);
    EXPECT_EQ(PlayerDataManger::Instance().NowUseRewardConfigDTO, row_);
    sign->UserRewardRecordServer();  // a second tap while the first waits sends nothing

    ASSERT_TRUE(FramesUntil([&] { return server_->Requests().size() >= 1; }));
    if (!c.waitsForTimeOut || c.reply.delayMs == 0) Settle();
    EXPECT_EQ(data().AllphoneFragment(), c.phone);
    EXPECT_EQ(data().AllgiftFragment(), c.gift);
    if (c.waitsForTimeOut) {
      ASSERT_TRUE(sign) << "the pop-up waits for the reply";
      EXPECT_TRUE(sign->UserRewardRecordTimeOut);
      EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::HadSignDay), 2);
      FramesUntilGameTime(sent + kBeforeTimeOut);
      ASSERT_TRUE(sign);
      EXPECT_TRUE(sign->UserRewardRecordTimeOut) << "not before its 8 s";
      FramesUntilGameTime(sent + kAfterTimeOut);
    }
    EXPECT_FALSE(sign) << "the report finished and the pop-up closed";
    EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::HadSignDay), 3);
    EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::ToDayHadSign), 1);
    EXPECT_EQ(server_->Requests().size(), 1u);
    server_.reset();
    Settle();
  }
}

TEST_F(RewardReplyRoadTest, TheReportPostsTheRowAndNoLineCarriesItsJsonOrTheDecryptedReply) {
  Serve([](const LoopbackHttpServer::Request&) { return Reply{200, Envelope(20000, kGood)}; });
  engine::LogCapture log;
  PlayerDataManger::Instance().isDebug = true;
  PlayerDataManger::Instance().NowUseRewardConfigDTO = row_;
  std::vector<std::string> replies;
  GameHttpNet::Instance().UserRewardRecord([&](const std::any& r) { replies.push_back(std::any_cast<std::string>(r)); });
  ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies.at(0), Envelope(20000, kGood)) << "the reply comes as it was sent";

  const LoopbackHttpServer::Request sent = server_->Requests().at(0);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/reward/record");
  const nlohmann::json body = nlohmann::json::parse(sent.body);
  EXPECT_EQ(body.at("rewardLevel"), 77);
  EXPECT_EQ(body.at("phoneFragment"), 2);
  EXPECT_EQ(body.at("giftFragment"), 1);
  EXPECT_GT(body.at("requestId").get<int>(), 0);
  EXPECT_FALSE(log.Contains("rewardLevel"));

  // The task row reads the same reply: the totals and the phone line from it.
  engine::GameObject* go = engine::GameObject::Create("Row", true);
  engine::Handle<SuipianItem> row(go->AddComponent<SuipianItem>());
  row->UserRewardRecordTimeOut = true;
  row->userRewardRecordFormCallback(replies.at(0));
  Frames(2);
  EXPECT_EQ(data().AllphoneFragment(), 31);
  EXPECT_FALSE(log.Contains("\"phoneFragment\":31")) << "the decrypted reply stays out of the log";
  EXPECT_TRUE(log.Contains("解析成功"));
  EXPECT_FALSE(row->UserRewardRecordTimeOut);
  EXPECT_EQ(Preferences::GetInt("phoneLeve100"), 1) << "the row is claimed";
  EXPECT_NE(engine::GameObject::Find("PhoneReward"), nullptr) << "the result pop-up shows the phone count";
}

TEST_F(RewardReplyRoadTest, WithoutAnAddressNothingIsSentAndTheReportEndsAsAnError) {
  // The shipped settings name no server.
  std::vector<std::string> replies;
  GameHttpNet::Instance().UserRewardRecord([&](const std::any& r) { replies.push_back(std::any_cast<std::string>(r)); });
  Frames(2);
  EXPECT_EQ(replies, std::vector<std::string>{"error"});

  // An error with no report waiting only logs.
  engine::GameObject* go = engine::GameObject::Create("Row", true);
  engine::Handle<SuipianItem> row(go->AddComponent<SuipianItem>());
  row->userRewardRecordFormCallback(std::string("error"));
  Frames(2);
  EXPECT_EQ(Preferences::GetInt("phoneLeve100"), 0);
  EXPECT_EQ(engine::GameObject::Find("PhoneReward"), nullptr);
}

TEST_F(RewardReplyRoadTest, TheWheelReportsItsDrawAndOpensTheResultWhenTheReportEnds) {
  engine::GameObject* page = engine::GameObject::Create("PhonePage", true);
  page->AddComponent<engine::MonoBehaviour>();  // hosts the time-out, as the page's controller does
  std::vector<std::pair<int, int>> results;
  PhoneLottery::Page p;
  p.gameObject = page;
  p.OpenResult = [&](int kind, int count) { results.emplace_back(kind, count); };
  auto wheel = std::make_unique<PhoneLottery>(p);
  data().PhoneRewardConfigDTO = row_;
  Preferences::SetInt(KeyNameSaverData::Had_lottery_All, 4);

  // A draw that wins nothing reports nothing.
  wheel->NowDangwei = PhoneLottery::kNothing;
  wheel->RewardType = 0;
  wheel->getRewardSuccess = true;
  wheel->UserRewardRecordServer();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(row_->dayLimit, 4);
  EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), 5);
  wheel->UserRewardRecordServer();  // once per spin
  EXPECT_EQ(results.size(), 1u);

  // A winning draw waits for the server; with no reply the time-out ends it.
  Serve([](const LoopbackHttpServer::Request&) {
    Reply r;
    r.delayMs = 60000;
    return r;
  });
  wheel->NowDangwei = 3;
  wheel->RewardType = 1;
  wheel->GitNumber = 2;
  wheel->getRewardSuccess = true;
  const double sent = engine::Time::timeAsDouble();
  wheel->UserRewardRecordServer();
  EXPECT_TRUE(wheel->UserRewardRecordTimeOut);
  EXPECT_EQ(results.size(), 1u);
  ASSERT_TRUE(FramesUntil([&] { return server_->Requests().size() == 1; }));
  FramesUntilGameTime(sent + kBeforeTimeOut);
  EXPECT_EQ(results.size(), 1u);
  FramesUntilGameTime(sent + kAfterTimeOut);
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}}));
  EXPECT_FALSE(wheel->UserRewardRecordTimeOut);

  // The held reply ends as an error after the time-out: nothing more happens.
  server_.reset();
  Settle();
  EXPECT_EQ(results.size(), 2u);

  // A reply that comes after the wheel is gone does nothing.
  Serve([](const LoopbackHttpServer::Request&) { return Reply{200, Envelope(20000, kGood)}; });
  wheel->getRewardSuccess = true;
  wheel->UserRewardRecordServer();
  wheel.reset();
  Settle();
  EXPECT_EQ(data().AllphoneFragment(), 3);
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(RewardReplyRoadTest, ATimeOutRunsOnceAtItsTimeAndNeverForAnOwnerThatWent) {
  engine::LogCapture log;
  int fired = 0;
  engine::GameObject* kept = engine::GameObject::Create("Kept", true);
  engine::GameObject* gone = engine::GameObject::Create("Gone", true);
  const double start = engine::Time::timeAsDouble();
  {
    TimeOutDealwith holder;  // a short-lived holder, as the reporting steps make one
    holder.TimeDealWith(kept->AddComponent<engine::MonoBehaviour>(), [&] { ++fired; }, RewardReplyRoad::kTimeOutMs);
  }
  TimeOutDealwith().TimeDealWith(gone->AddComponent<engine::MonoBehaviour>(), [&] { fired += 100; }, 1000);
  TimeOutDealwith unowned;
  unowned.TimeDealWith(nullptr, [&] { fired += 10; }, 1000);
  engine::Object::Destroy(gone);
  FramesUntilGameTime(start + kBeforeTimeOut);
  EXPECT_EQ(fired, 0);
  FramesUntilGameTime(start + 2 * kAfterTimeOut);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(log.Count("超时了===="), 1u);

  unowned.TimeFinish();  // the stored callback still runs when asked
  EXPECT_EQ(fired, 11);
}

}  // namespace
