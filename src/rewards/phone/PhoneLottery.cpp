/*
 * Carries one spin of the prize wheel from the draw to its result. GetReward picks a row, turns it
 * into a grade, saves chance, reward and draw count, and only then sets how far the light travels;
 * the page's timer calls ShowChangeGoinvoke until numberadd passes zongvalue and the pop-up opens.
 * The row lives in the shared PhoneModuieData, so the order row, grade, record must hold.
 * numberadd and LastDangwei carry over between spins, because the light goes on from where it
 * stopped.
 */
#include "rewards/phone/PhoneLottery.h"

#include <climits>

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"
#include "framework/LoomUtil.h"
#include "rewards/GameHttpNet.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/PlayerLink.h"
#include "rewards/RewardReplyRoad.h"
#include "rewards/TimeOutDealwith.h"
#include "rewards/RewardConfigDTO.h"
#include "framework/SavedCount.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

PhoneLottery::PhoneLottery(Page page) : phoneModuieCtrl(std::move(page)) {
  SoundInit();
  FindAllLotteryItem();
}

void PhoneLottery::SoundInit() {
  if (!myAudioSource && phoneModuieCtrl.gameObject)
    myAudioSource = phoneModuieCtrl.gameObject->AddComponent<engine::AudioSource>();
  if (!myAudioClip) myAudioClip = engine::ResourceStore::Get().LoadAudioClip(kTickClip);
}

void PhoneLottery::FindAllLotteryItem() {
  PhoneLotteryItemList.clear();
  engine::GameObject* parent = phoneModuieCtrl.RewardItems.get();
  if (!parent) return;
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* item = t->GetChild(i)->GetComponent<PhoneLotteryItem>();
    if (!item) continue;
    // The index counts the items taken so far, not the children: if the second child has no
    // PhoneLotteryItem, the third becomes place 1. It is set before Find, which logs it, and
    // TextShow, which picks the label by it.
    item->index = static_cast<int>(PhoneLotteryItemList.size());
    item->Find();
    item->TextShow();
    PhoneLotteryItemList.emplace_back(item);
  }
}

std::shared_ptr<RewardConfigDTO> PhoneLottery::RowForDraw(int n) {
  PlayerLink& player = PlayerLink::Get();
  // With 109 draws saved the next is n = 110 and still scripted; n = 111 is the first left to
  // chance. There every DrawPercent result but 1 gives a null row, including the -1 for a missing
  // draw function.
  if (n <= kScriptedDraws) return player.GetPhoneRewardConfig(KeyNameSaverData::lottery_wheel_70_less, n, false);
  PhoneModuieData& data = PhoneModuieData::Instance();
  if (data.DrawPercent({10, 90}) != 1) return nullptr;
  return player.GetPhoneRewardConfig(KeyNameSaverData::lottery_wheel_70_greater, 0, true);
}

bool PhoneLottery::GetReward() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  const int chances = data.AllLotteryNumber();
  if (chances < 1) {
    Log::Error("没有抽奖机会，不能开始转盘");
    return false;
  }
  const int draw = SavedCount::Plus(Preferences::GetInt(KeyNameSaverData::Had_lottery_All), 1);
  // ReturnDangwei reads this shared row, and UserRewardRecordLocal reads it again along with
  // NowDangwei, so both must be in place before the save.
  data.PhoneRewardConfigDTO = RowForDraw(draw);

  const int g = ReturnDangwei();
  NowDangwei = g;
  Log::Info("获得的奖品的档位是：" + std::to_string(g));

  // Chance, reward and draw count land together, before the light moves: a kill between them
  // would lose the chance with its reward, or give the same draw again.
  const bool landed = Preferences::Together([&] {
    data.set_AllLotteryNumber(chances - 1);
    UserRewardRecordLocal();
    Preferences::SetInt(KeyNameSaverData::Had_lottery_All, draw);
  });
  // numberadd, zongvalue and LastDangwei still hold the previous spin's values here, so a later
  // try starts correctly from the place last lit.
  if (!landed) {
    Log::Error("转盘结果未能保存，本次不转");
    return false;
  }
  getRewardSuccess = true;
  if (numberadd == 0) {
    numberadd = 1;
    zongvalue = g + kPlaces * Quanshu;
  } else {
    // At rest numberadd equals LastDangwei + 1 modulo 8; adding 7 - LastDangwei cancels that,
    // which leaves zongvalue equal to g modulo 8. After a first spin of grade 3 numberadd is 20,
    // so grade 5 next gives 5 + 20 + 16 + 7 - 3 = 45, and 45 % 8 = 5 stops on place 4.
    zongvalue = g + numberadd + kPlaces * Quanshu + 7 - LastDangwei;
  }

  if (phoneModuieCtrl.ShowInvoke) phoneModuieCtrl.ShowInvoke();
  LastDangwei = g;
  return true;
}

// A null row counts as zero of both fragments and so ends as kNothing. RewardType and GitNumber
// are set along the way and stay until the result pop-up takes them.
int PhoneLottery::ReturnDangwei() {
  const auto& row = PhoneModuieData::Instance().PhoneRewardConfigDTO;
  const int p = row ? row->phoneFragment : 0;
  const int q = row ? row->giftFragment : 0;
  int grade = kNothing;
  // Phone fragments decide the grade when a row has both kinds. Grades count places from 1 and
  // must match the label order in PhoneLotteryItem.cpp: one phone fragment gives 3, which is index
  // 2, "phone_spin_phone_1".
  if (p > 0) {
    RewardType = 1;
    GitNumber = p;
    grade = p == 1 ? 3 : p == 2 ? 1 : p == 10 ? 5 : 0;
  } else if (q >= 1) {
    RewardType = 2;
    GitNumber = q;
    grade = q == 1 ? 6 : q == 2 ? 4 : q == 4 ? 2 : 0;
  } else {
    RewardType = 0;
    GitNumber = 0;
  }
  Log::Info("抽手机中奖档位：" + std::to_string(grade));
  return grade;
}

void PhoneLottery::AllPhoneLotteryItemFalse() {
  for (auto& item : PhoneLotteryItemList)
    if (item) item->zhongTypeShow(false);
}

bool PhoneLottery::ShowChangeGoinvoke() {
  // True one call after the last place was lit, so the final light stays on for one more
  // ChangeTime before the result opens.
  if (numberadd > zongvalue) {
    if (phoneModuieCtrl.CloseInvoke) phoneModuieCtrl.CloseInvoke();
    GetRewardSuccess();
    return true;
  }
  AllPhoneLotteryItemFalse();
  // numberadd counts from 1 and places from 0: 1 gives place 0, 19 gives 3 - 1 = 2, and 24, a
  // multiple of 8, gives 7.
  const int place = numberadd % kPlaces == 0 ? kPlaces - 1 : numberadd % kPlaces - 1;
  if (place < static_cast<int>(PhoneLotteryItemList.size()) && PhoneLotteryItemList[static_cast<size_t>(place)])
    PhoneLotteryItemList[static_cast<size_t>(place)]->zhongTypeShow(true);
  ++numberadd;
  if (myAudioSource && myAudioClip) {
    myAudioSource->set_volume(PhoneModuieData::Instance().phoneMusicVolume);
    myAudioSource->PlayOneShot(myAudioClip);
  }
  return false;
}

void PhoneLottery::GetRewardSuccess() { Success(); }

void PhoneLottery::UserRewardRecordLocal() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  const std::shared_ptr<RewardConfigDTO> row = data.PhoneRewardConfigDTO;
  if (NowDangwei == kNothing) {
    UserRewardRecordTimeOut = false;
    // An empty row's use is noted for this run only; nothing is saved. A spin that does not land
    // leaves it unused.
    if (row && row->dayLimit > INT_MIN) {
      --row->dayLimit;
      // The undo holds the row itself, so it restores the right object even if the shared row has
      // been replaced.
      Preferences::OnUndo([row] { ++row->dayLimit; });
    }
    return;
  }
  if (!row) return;
  data.set_AllgiftFragment(SavedCount::Plus(data.AllgiftFragment(), row->giftFragment));
  data.set_AllphoneFragment(SavedCount::Plus(data.AllphoneFragment(), row->phoneFragment));
  LoadConigDataMrg().GetRewardSucess(*row);
}

void PhoneLottery::Success() {
  if (phoneModuieCtrl.OpenResult) phoneModuieCtrl.OpenResult(RewardType, GitNumber);
  else Log::Error("转盘结果弹窗尚未接入");
}

void PhoneLottery::UserRewardRecordServer() {
  // GetReward sets the flag for a spin that landed; clearing it here lets each such spin be
  // reported once.
  if (!getRewardSuccess) return;
  getRewardSuccess = false;
  Log::Info("成功获得抽奖奖励");
  PhoneModuieData& data = PhoneModuieData::Instance();
  const std::shared_ptr<RewardConfigDTO> row = data.PhoneRewardConfigDTO;
  if (NowDangwei == kNothing) {
    UserRewardRecordTimeOut = false;
    Success();
    if (row && row->dayLimit > INT_MIN) --row->dayLimit;
  } else {
    UserRewardRecordTimeOut = true;
    // If report 2 has begun when the time-out of report 1 fires, the token reads 2 and that
    // time-out does nothing.
    const int report = ++*reportToken_;
    const std::weak_ptr<int> token = reportToken_;
    // The page's own component hosts the wait, so closing the page ends it.
    engine::MonoBehaviour* host =
        phoneModuieCtrl.gameObject ? phoneModuieCtrl.gameObject->GetComponent<engine::MonoBehaviour>() : nullptr;
    TimeOutDealwith().TimeDealWith(host, [this, token, report] {
      const auto alive = token.lock();
      if (alive && *alive == report) TimeOut();
    }, RewardReplyRoad::kTimeOutMs);
    PlayerLink::Get().SetNowUseRewardConfigDTO(row);
    GameHttpNet::Instance().UserRewardRecord([this, token](const std::any& reply) {
      if (token.lock()) userRewardRecordFormCallback(reply);
    });
  }
  Preferences::SetInt(KeyNameSaverData::Had_lottery_All, Preferences::GetInt(KeyNameSaverData::Had_lottery_All) + 1);
}

void PhoneLottery::userRewardRecordFormCallback(const std::any& arg) {
  const std::string text = RewardReplyRoad::ReplyText(arg);
  if (RewardReplyRoad::IsError(text)) {
    TimeOut();
    return;
  }
  const std::weak_ptr<int> token = reportToken_;
  LoomUtil::QueueOnMainThread([this, token, text](const std::any&) {
    if (!token.lock()) return;
    UserRewardRecordSuccessDTO record;
    // Without an id list the spin is left open, and the time-out already running ends it.
    if (RewardReplyRoad::Apply(text, record) == RewardReplyRoad::Outcome::NoIdList) return;
    TimeOut();
  }, std::any());
}

void PhoneLottery::TimeOut() {
  // Reply, error and time-out all meet here; the first one clears the flag, so the pop-up opens
  // once per report.
  if (!UserRewardRecordTimeOut) return;
  UserRewardRecordTimeOut = false;
  Success();
}
