/*
 * Draws one level-task row and pays its reward. Init finds the widgets and reads the player's
 * level, ShowText draws the row from that level and the saved claim flag, and BtnOnclicke pays
 * once its checks pass. The reward configuration travels through the shared PhoneModuieData: the
 * click stores it there and UserRewardRecordLocal reads it back, so they must run in that order.
 * Success saves the flag that blocks a second claim and redraws the row.
 */
#include "rewards/phone/SuipianItem.h"

#include <array>

#include "assetsystem/ResManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "rewards/PlayerLink.h"
#include "uiframework/ScreenFind.h"
#include "framework/LoomUtil.h"
#include "rewards/LoadConigDataMrg.h"
#include "rewards/RewardReplyRoad.h"
#include "rewards/RewardConfigDTO.h"
#include "rewards/SuperDataSdk.h"
#include "framework/SavedCount.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleLogic.h"
#include "rewards/phone/PhoneRewardCtrl.h"
#include "rewards/phone/UIBase.h"
#include "uiframework/UIEventListener.h"

using engine::Preferences;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<SuipianItem>("SuipianItem"); });
constexpr const char* kName = "SuipianItem";

// Indexed by row and not sorted by target: the fourth row asks for level 35, less than the third's
// 100. The flag strings are the keys under which claims are saved, so renaming one would make a
// paid task look unclaimed.
constexpr std::array<SuipianItem::Task, 4> kTasks = {{
    {20, "phoneLeve100", "click_lottery_task1", "*1"},
    {50, "phoneLeve200", "click_lottery_task2", "*1"},
    {100, "phoneLeve1000", "click_lottery_task3", "*1"},
    {35, "phoneLeve2000", nullptr, "*10"},
}};
}  // namespace

// Negative indexes also fall back to the third row, so TaskOf(-1) and TaskOf(4) both give target
// 100 and the table is never read out of bounds.
SuipianItem::Task SuipianItem::TaskOf(int i) { return i >= 0 && i < 4 ? kTasks[static_cast<size_t>(i)] : kTasks[2]; }

SuipianItem::~SuipianItem() = default;

void SuipianItem::Init(PhoneModuieCtrl* page, int i) {
  index = i;
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  engine::Transform* root = transform();
  Btn = screens::FindAs<engine::GameObject>(root, "Btn", kName);
  BtnSprite = Btn ? engine::Handle<engine::Image>(Btn->GetComponent<engine::Image>()) : engine::Handle<engine::Image>();
  hadBtn = screens::FindAs<engine::GameObject>(root, "hadBtn", kName);
  // Hidden here because ShowText only ever switches it on.
  if (hadBtn) hadBtn->SetActive(false);
  TitleText1 = screens::FindAs<engine::Text>(root, "TitleText1", kName);
  TitleText2 = screens::FindAs<engine::Text>(root, "TitleText2", kName);
  if (Btn) UIEventListener::AddOnClickListener(Btn.get(), UIVoidPointerEvent::Bind(this, &SuipianItem::BtnOnclicke));
  // Read once per Init; ShowText and BtnOnclicke both compare against this stored level.
  Leve = PlayerLink::Get().GameLevel();
  ShowText();
}

// At level 60, row 1 (target 50) gets "anniu3" while unclaimed and the hadBtn mark once claimed;
// row 2 (target 100) gets "anniu2".
void SuipianItem::ShowText() {
  const Task task = TaskOf(index);
  const bool reached = Leve >= task.target;
  const bool claimed = Preferences::GetInt(task.flag) != 0;
  if (reached && claimed) {
    if (hadBtn) hadBtn->SetActive(true);
  } else if (BtnSprite) {
    BtnSprite->set_sprite(ResManager::LoadSprit("phone", reached ? "anniu3" : "anniu2"));
  }
  if (TitleText1) TitleText1->set_text(PhoneTextWith("phone_task_chance_content", std::to_string(task.target)));
  if (TitleText2) TitleText2->set_text(PhoneTextWith("phone_task_comlevel_tips", task.amount));
}

void SuipianItem::BtnOnclicke(engine::PointerEventData&) {
  if (!UIBase::ClickPasses()) return;
  Log::Info("按钮点击");
  // Fetched before the checks below, so a click that is then refused still replaces the shared
  // configuration.
  PhoneModuieData::Instance().PhoneTaskConfigDTO =
      PlayerLink::Get().GetPhoneRewardConfig(KeyNameSaverData::lottery_wheel_task_3, 0, false);
  const Task task = TaskOf(index);
  if (!task.event) return;
  // The flag comes from the saved preferences, not from a member, so a claim made in an earlier
  // run still blocks this one.
  if (Leve < task.target || Preferences::GetInt(task.flag) != 0) return;
  GetReward();
  SuperDataSdk::DataAPI(task.event);
}

// Fragments, the row's limits and the claimed flag land together: a kill between them would let
// the task pay twice or lose its reward.
void SuipianItem::GetReward() { Preferences::Together([this] { UserRewardRecordLocal(); }); }

void SuipianItem::UserRewardRecordLocal() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  const auto c = data.PhoneTaskConfigDTO;
  // With no configuration nothing is paid and the flag stays unset, so the task remains claimable.
  if (!c) return;
  data.set_AllgiftFragment(SavedCount::Plus(data.AllgiftFragment(), c->giftFragment));
  data.set_AllphoneFragment(SavedCount::Plus(data.AllphoneFragment(), c->phoneFragment));
  LoadConigDataMrg().GetRewardSucess(*c);
  if (phoneModuieCtrl && phoneModuieCtrl->phoneModuleLogic) phoneModuieCtrl->phoneModuleLogic->showArewdJindu();
  PhoneRewardCtrl::Open(phoneModuieCtrl.get(), 1, c->phoneFragment);
  Success();
}

void SuipianItem::Success() {
  // The flag goes first because ShowText reads it back to choose the claimed look.
  Preferences::SetInt(TaskOf(index).flag, 1);
  ShowText();
}

void SuipianItem::userRewardRecordFormCallback(const std::any& arg) {
  const std::string text = RewardReplyRoad::ReplyText(arg);
  if (RewardReplyRoad::IsError(text)) {
    TimeOut();
    return;
  }
  // The queued work may run after the row is destroyed; the handle lets it notice that, where a
  // bare this pointer would dangle.
  const engine::Handle<SuipianItem> self(this);
  LoomUtil::QueueOnMainThread([self, text](const std::any&) {
    if (!self) return;
    UserRewardRecordSuccessDTO record;
    const RewardReplyRoad::Outcome outcome = RewardReplyRoad::Apply(text, record);
    // NoIdList leaves the row as it was; other outcomes go on to TimeOut, and Applied first
    // refreshes the progress and opens the reward pop-up.
    if (outcome == RewardReplyRoad::Outcome::NoIdList) return;
    if (outcome == RewardReplyRoad::Outcome::Applied) {
      if (self->phoneModuieCtrl && self->phoneModuieCtrl->phoneModuleLogic) self->phoneModuieCtrl->phoneModuleLogic->showArewdJindu();
      PhoneRewardCtrl::Open(self->phoneModuieCtrl.get(), 1, record.phoneFragment);
    }
    self->TimeOut();
  }, std::any());
}

// Works once per raised flag: it is lowered before Success, so a second call does nothing.
void SuipianItem::TimeOut() {
  if (!UserRewardRecordTimeOut) return;
  UserRewardRecordTimeOut = false;
  Success();
}
