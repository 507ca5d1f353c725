/*
 * Sets up the phone-prize page in one pass from the constructor: it offers the day's sign-in,
 * binds the cells and rows standing under the page's parents, then fills the rule text and the
 * prize panels. Progress is shared through Preferences and PhoneModuieData. The page is held by
 * reference, so it must outlive this object. showArewdJindu can be run again after a fragment
 * counter changes, as PhoneRewardCtrl does when a result that is not the wheel's is closed.
 */
#include "rewards/phone/PhoneModuleLogic.h"

#include <string>

#include "assetsystem/ResManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/NewDayRule.h"
#include "framework/SavedCount.h"
#include "rewards/PlayerLink.h"
#include "rewards/SuperSdk.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/MoreItem.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneSignCtrl.h"
#include "rewards/phone/PhoneSignItem.h"
#include "rewards/phone/SuipianItem.h"
#include "rewards/phone/UIBase.h"
#include "rewards/phone/UIPathName.h"

using engine::Preferences;

namespace {
constexpr int kPrizePieces = 100;

// Looks at direct children only and keeps their order. Children without a T are skipped, so a
// position in the result counts matches, not siblings: with a T on children 0, 2 and 3, child 2
// gets position 1. A null parent gives an empty list.
template <class T>
std::vector<T*> ChildrenWith(engine::GameObject* parent) {
  std::vector<T*> out;
  if (!parent) return out;
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (T* c = t->GetChild(i)->gameObject()->GetComponent<T>()) out.push_back(c);
  return out;
}
}  // namespace

PhoneModuleLogic::PhoneModuleLogic(PhoneModuieCtrl& page) : phoneModuieCtrl(page) {
  PhoneSign();
  SignItemType();
  FindSuipian();
  ShowRuleText();
  showArewdJindu();
}

void PhoneModuleLogic::PhoneSign() {
  bool offer = false;
  Preferences::Together([&] {
    if (NewDayRule::IsNewDay(KeyNameSaverData::LastDay, SuperSdk::GetNetTimeStamp(), "抽手机页面")) {
      Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, 0);
      offer = true;
    } else {
      offer = Preferences::GetInt(KeyNameSaverData::ToDayHadSign) == 0;
    }
  });
  if (!offer) return;
  PhoneModuieData& data = PhoneModuieData::Instance();
  // The row asked for is the next day's: with 3 days signed it is day 4. It is stored before the
  // pop-up opens because PhoneSignCtrl both draws and pays from there; without a row no pop-up
  // opens.
  data.PhoneSignRewardConfigDTO = PlayerLink::Get().GetPhoneSignRewardConfig(
      KeyNameSaverData::sign_in, SavedCount::Plus(Preferences::GetInt(KeyNameSaverData::HadSignDay), 1));
  if (!data.PhoneSignRewardConfigDTO) return;
  engine::GameObject* go = UIBase::Instance().OpenUIFrome(UIPathName::PhoneSign, nullptr, UIPathName::PhoneUIModleLayOut);
  if (PhoneSignCtrl* sign = go ? go->GetComponent<PhoneSignCtrl>() : nullptr) sign->Init(&phoneModuieCtrl);
}

void PhoneModuleLogic::SignItemType() {
  PhoneSignItemList.clear();
  // The index and the parts bound by Find must be in place before ShowSignItemType, since ShowType
  // compares the index with the signed days and draws through those handles.
  for (PhoneSignItem* cell : ChildrenWith<PhoneSignItem>(phoneModuieCtrl.qiandao.get())) {
    cell->index = static_cast<int>(PhoneSignItemList.size());
    cell->phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(&phoneModuieCtrl);
    cell->Find();
    PhoneSignItemList.emplace_back(cell);
  }
  ShowSignItemType();
}

void PhoneModuleLogic::ShowSignItemType() {
  for (auto& cell : PhoneSignItemList)
    if (cell) cell->ShowType();
}

void PhoneModuleLogic::FindSuipian() {
  SuipianItemList.clear();
  for (SuipianItem* row : ChildrenWith<SuipianItem>(phoneModuieCtrl.Suipian.get())) {
    row->Init(&phoneModuieCtrl, static_cast<int>(SuipianItemList.size()));
    SuipianItemList.emplace_back(row);
  }
}

void PhoneModuleLogic::FindMoreItem() {
  MoreItemList.clear();
  for (MoreItem* row : ChildrenWith<MoreItem>(phoneModuieCtrl.More.get())) {
    row->Init(&phoneModuieCtrl, static_cast<int>(MoreItemList.size()));
    MoreItemList.emplace_back(row);
  }
}

void PhoneModuleLogic::ShowRuleText() {
  // Plain spaces stay: with no-break spaces the rules would have no place to wrap but inside words.
  const std::string text = ResManager::GetTextById("phone_rule_content");
  if (phoneModuieCtrl.ruleText) phoneModuieCtrl.ruleText->set_text(text);
  if (phoneModuieCtrl.RuleTextKuang) phoneModuieCtrl.RuleTextKuang->set_text(text);
}

void PhoneModuleLogic::ShowPrize(const char* stateKey, int held, engine::Image* fill, engine::Text* count,
                                 engine::GameObject* button) {
  // The cast keeps this from being an integer division: 37 pieces fill 0.37, not 0, and the label
  // reads 37/100.
  if (fill) fill->set_fillAmount(static_cast<float>(held) / kPrizePieces);
  if (count) count->set_text(std::to_string(held) + "/" + std::to_string(kPrizePieces));
  // The state moves from 0 to 1 once, when 100 pieces are held. Other values are left as they are,
  // because ShowMyArewdText reads them as redeemed.
  const bool fresh = held >= kPrizePieces && Preferences::GetInt(stateKey) == 0;
  if (fresh) Preferences::SetInt(stateKey, 1);
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
    image->set_sprite(ResManager::LoadSprit("Phone", fresh ? "anniu3" : "anniu2"));
}

void PhoneModuleLogic::showArewdJindu() {
  PhoneModuieData& data = PhoneModuieData::Instance();
  PhoneModuieCtrl& p = phoneModuieCtrl;
  ShowPrize(KeyNameSaverData::Arewd1Btn_CanOpen, data.AllphoneFragment(), p.Arewd1Jindu.get(), p.Arewd1JinduText.get(),
            p.Arewd1Btn.get());
  ShowPrize(KeyNameSaverData::Arewd2Btn_CanOpen, data.AllgiftFragment(), p.Arewd2jindu.get(), p.Arewd2jinduText.get(),
            p.Arewd1Btn2.get());
}
