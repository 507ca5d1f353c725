// The page's rows for more chances, set up from a test template that puts them under "More" (the
// shipped page has none), and the page's throw of its scroll view.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assetsystem/ResManager.h"
#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/Main.h"
#include "host/SimulatedHost.h"
#include "game/RewardFixture.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/MoreItem.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleLogic.h"
#include "rewards/phone/PhoneRewardCtrl.h"
#include "rewards/phone/SuipianItem.h"
#include "rewards/LoadConigDataMrg.h"
#include "game/KeyName.h"
#include "rewards/phone/UIBase.h"

using engine::Preferences;

namespace {

constexpr int kRows = 7;  // the advertisement row, five milestones, and one row past the table

nlohmann::json Node(const std::string& name, nlohmann::json components, nlohmann::json children = nlohmann::json::array()) {
  // nlohmann/json turns a braced list of pairs that begin with a string into an object, and a list
  // such as {200, 60} into an array. The nesting of braces here therefore decides the shape of the
  // template.
  return {{"name", name},
          {"layer", 5},
          {"rect", {{"sizeDelta", {200, 60}}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

nlohmann::json MoreRow(int i) {
  // Labels start empty, so whatever text a test reads later was written by the row itself.
  const nlohmann::json text = nlohmann::json::array({{{"type", "Text"}, {"text", ""}}});
  return Node("More" + std::to_string(i), {{{"type", "MoreItem"}}},
              {Node("TitleText1", text), Node("TitleText2", text),
               Node("Btn", {{{"type", "Image"}, {"raycastTarget", true}}}, {Node("Text", text)})});
}

// Returns the first child of that name, or null. The pointer leads into the node's own array, so
// edits change the page itself, but adding a sibling to that array may move the child and leave
// the pointer dangling.
nlohmann::json* Child(nlohmann::json& node, const std::string& name) {
  for (auto& c : node["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

class PhonePageRowsTest : public rewardtest::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    UIBase::Instance().layOut = 0;
    Preferences::SetInt(KeyNameSaverData::LastDay, Today());  // no sign-in offer in the way
    Preferences::SetInt(KeyNameSaverData::ToDayHadSign, 1);
  }
  // The shipped page with kRows rows for more chances added under "More".
  void UseTemplateWithMoreRows() {
    std::ifstream in(std::string(TM_RESOURCES_DIR) + "/Phone/PhoneUIPrefab/PhoneUIFrom.json");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing throws on empty or broken text, so a template that cannot be read fails the test
    // here instead of giving a blank page.
    nlohmann::json page = nlohmann::json::parse(text.str());
    nlohmann::json* more = &page;
    // Each step goes one level down from the node found before; the assertion stops a renamed node
    // from being followed as null.
    for (const char* step : {"Bg", "ScrollView", "Viewport", "Content", "Bg", "More"}) {
      more = Child(*more, step);
      ASSERT_NE(more, nullptr) << step;
    }
    for (int i = 0; i < kRows; ++i) (*more)["children"].push_back(MoreRow(i));
    OverrideResource("Phone/PhoneUIPrefab/PhoneUIFrom.json", page.dump());
  }
  // "(none)" keeps a missing Text apart from an empty one, which matters for the row past the
  // table, where "" is the expected title.
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->text() : "(none)"; }
  static std::string SpriteOf(const MoreItem& row) {
    return row.BtnSprite && row.BtnSprite->sprite() ? row.BtnSprite->sprite()->name : "";
  }
  // Calls the button's click handlers directly, without a raycast, so a row outside the visible
  // part of the scroll view can be tapped too.
  static void Tap(MoreItem& row) {
    engine::PointerEventData e;
    for (auto* h : row.Btn->GetComponents<engine::IPointerClickHandler>()) h->OnPointerClick(e);
  }
};

TEST_F(PhonePageRowsTest, TheRowsForMoreChancesDrawThemselvesFromTheirIndex) {
  UseTemplateWithMoreRows();
  PhoneModuieCtrl* page = PhoneModuieCtrl::Open();
  ASSERT_NE(page, nullptr);
  PhoneModuleLogic& logic = *page->phoneModuleLogic;
  EXPECT_TRUE(logic.MoreItemList.empty()) << "the page itself does not set them up";
  logic.FindMoreItem();
  ASSERT_EQ(logic.MoreItemList.size(), static_cast<size_t>(kRows)) << "the title child carries no row";
  logic.FindMoreItem();
  ASSERT_EQ(logic.MoreItemList.size(), static_cast<size_t>(kRows)) << "a second look starts the list again";

  const std::string plusOne = PhoneTextWith("phone_task_chance_tips", "+1");
  MoreItem& watch = *logic.MoreItemList[0];
  EXPECT_EQ(SpriteOf(watch), ResManager::LoadSprit("phone", "anniu3")->name);
  EXPECT_EQ(TextOf(watch.BtnText), ResManager::GetTextById("phone_task_chance_watch"));
  EXPECT_EQ(TextOf(watch.TitleText1), ResManager::GetTextById("phone_task_chance_video"));
  EXPECT_EQ(TextOf(watch.TitleText2), plusOne);

  const int tags[] = {10, 20, 50, 100, 300};
  // The number in a flag's name is not the row's level: row 1 shows 10 and stores wathvideo20, row
  // 5 shows 300 and stores wathvideo500. The flags are preference keys, so changing one would make
  // a claimed row count as unclaimed.
  const char* flags[] = {"wathvideo20", "wathvideo50", "wathvideo100", "wathvideo200", "wathvideo500"};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    MoreItem& row = *logic.MoreItemList[static_cast<size_t>(i)];
    EXPECT_EQ(row.index, i);
    EXPECT_EQ(row.Leve, 0);
    EXPECT_EQ(MoreItem::FlagOf(i), std::string(flags[i - 1]));
    EXPECT_EQ(SpriteOf(row), ResManager::LoadSprit("phone", "anniu2")->name) << "below its level";
    EXPECT_EQ(TextOf(row.BtnText), ResManager::GetTextById("phone_spin_pop_get"));
    EXPECT_EQ(TextOf(row.TitleText1), PhoneTextWith("phone_task_chance_content", std::to_string(tags[i - 1])));
    EXPECT_EQ(TextOf(row.TitleText2), plusOne);
  }
  MoreItem& past = *logic.MoreItemList[6];
  // FlagOf returns null past row 5, so its result has to be checked before it serves as a key.
  EXPECT_EQ(MoreItem::FlagOf(6), nullptr);
  EXPECT_EQ(TextOf(past.BtnText), ResManager::GetTextById("phone_spin_pop_get"));
  EXPECT_EQ(TextOf(past.TitleText1), "") << "a row past the table gets nothing more";

  // A milestone row reached and not yet taken draws as open and pays once.
  PhoneModuieData& data = PhoneModuieData::Instance();
  data.set_AllLotteryNumber(0);
  MoreItem& ten = *logic.MoreItemList[1];
  ten.Leve = 10;
  ten.ShowText();
  EXPECT_EQ(SpriteOf(ten), ResManager::LoadSprit("phone", "anniu3")->name);
  Tap(ten);
  EXPECT_EQ(Preferences::GetInt("wathvideo20"), 1);
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(SpriteOf(ten), ResManager::LoadSprit("phone", "anniu2")->name) << "taken";
  // The row's level still allows this tap, so it is the stored flag that has to refuse it.
  Tap(ten);
  Tap(*logic.MoreItemList[2]);  // below its level
  EXPECT_EQ(data.AllLotteryNumber(), 1);
  EXPECT_EQ(Preferences::GetInt("wathvideo50"), 0);
}

TEST_F(PhonePageRowsTest, TheAdvertisementRowGivesAChanceOnlyForAWatchedAdvertisementUpToTheCap) {
  UseTemplateWithMoreRows();
  engine::GameObject::Create("Main")->AddComponent<Main>();  // the one-second click lock
  Frames(1);
  PhoneModuieCtrl* page = PhoneModuieCtrl::Open();
  ASSERT_NE(page, nullptr);
  page->phoneModuleLogic->FindMoreItem();
  MoreItem& watch = *page->phoneModuleLogic->MoreItemList.at(0);
  PhoneModuieData& data = PhoneModuieData::Instance();
  host::SimulatedHost& host = host::SimulatedHost::Get();
  data.set_AllLotteryNumber(0);
  // Starts two below the cap: the steps expect 18 watched at first and stop at 20, so two rewarded
  // views reach the cap and the last tap gives nothing.
  Preferences::SetInt(KeyNameSaverData::Had_WathTV_All, KeyNameSaverData::ShowAdsMaxNumber - 2);
  constexpr int kClickGap = 70;  // past the one-second click lock

  struct Step {
    host::AdPolicy::Answer answer;
    // Running totals after the step, not the changes made by it.
    int chances, watched, events;
  };
  const Step steps[] = {
      {host::AdPolicy::Answer::NoReward, 0, 18, 1},  // skipped: nothing
      {host::AdPolicy::Answer::Reward, 1, 19, 2},
      {host::AdPolicy::Answer::Reward, 2, 20, 3},
      {host::AdPolicy::Answer::Reward, 2, 20, 3},  // at the cap: a toast, no advertisement, no event
  };
  host.analytics().ClearRecorded();
  const auto requests = host.ads().requestCount();
  for (const Step& s : steps) {
    host.ads().SetPolicy(host::AdPolicy::Now(s.answer));
    Frames(kClickGap);
    Tap(watch);
    // This second tap must neither request another advertisement nor record an event, or the
    // totals would rise by two in one step.
    Tap(watch);  // inside the click lock
    Frames(30);
    EXPECT_EQ(data.AllLotteryNumber(), s.chances);
    EXPECT_EQ(Preferences::GetInt(KeyNameSaverData::Had_WathTV_All), s.watched);
    int events = 0;
    for (const auto& e : host.analytics().recorded()) events += e.event == MoreItem::kClickEvent;
    EXPECT_EQ(events, s.events);
  }
  // Four steps make three requests: the skipped advertisement counts as one, while the tap at the
  // cap is turned away before one is asked for.
  EXPECT_EQ(host.ads().requestCount(), requests + 3);
  EXPECT_NE(engine::GameObject::Find("PhoneTost"), nullptr);
}

TEST_F(PhonePageRowsTest, TheScrollThrowSetsBothTheSpeedAndTheScrollBar) {
  PhoneModuieCtrl* page = PhoneModuieCtrl::Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->scrollRect);
  page->ScrollRectChange();  // the shipped page has no scroll bar: only the speed
  EXPECT_EQ(page->scrollRect->velocity(), engine::Vector2(0, 2000));

  engine::GameObject* barObject = engine::GameObject::Create("Scrollbar", true);
  barObject->transform()->SetParent(page->scrollRect->transform(), false);
  auto* bar = barObject->AddComponent<engine::Scrollbar>();
  bar->set_direction(engine::Scrollbar::Direction::BottomToTop);
  page->scrollRect->set_verticalScrollbar(bar);
  // Clearing the speed keeps the first throw from satisfying the second check.
  page->scrollRect->set_velocity({});
  page->ScrollRectChange();
  EXPECT_EQ(page->scrollRect->velocity(), engine::Vector2(0, 2000));
  // With BottomToTop the value grows towards the top, so 0.999 is just short of the top end.
  EXPECT_FLOAT_EQ(bar->value(), 0.999f);
}

// With the shipped configuration and page, every task row a player sees can be claimed once its
// level is reached and pays the phone pieces its line names.
TEST_F(PhonePageRowsTest, TheShippedTaskRowsPayWhatTheyShow) {
  ASSERT_TRUE(Install(LoadConigDataMrg::ReadResourceText().value_or("")));
  // The level is stored before the page opens, so the rows are built with it already in place.
  Preferences::SetInt(KeyName::gameLevel, 100);
  PhoneModuieCtrl* page = PhoneModuieCtrl::Open();
  ASSERT_NE(page, nullptr);
  const auto& rows = page->phoneModuleLogic->SuipianItemList;
  // An empty list would let the loop below pass without checking a single row.
  ASSERT_FALSE(rows.empty());
  PhoneModuieData& data = PhoneModuieData::Instance();
  for (const auto& row : rows) {
    SCOPED_TRACE(row->index);
    const SuipianItem::Task task = SuipianItem::TaskOf(row->index);
    EXPECT_NE(task.event, nullptr) << "a row on the page that can never pay";
    ASSERT_EQ(task.amount[0], '*');
    // The amount is text such as "*5": skipping the star leaves 5 as the number, which the result
    // page must then show as "x5".
    const int shown = std::stoi(task.amount + 1);
    EXPECT_NE(row->TitleText2->text().find(task.amount), std::string::npos) << row->TitleText2->text();

    // Earlier rows have already paid into the same counts, so each payment is measured as a
    // difference.
    const int phone = data.AllphoneFragment(), gift = data.AllgiftFragment();
    engine::PointerEventData e;
    row->BtnOnclicke(e);
    EXPECT_EQ(data.AllphoneFragment() - phone, shown);
    EXPECT_EQ(data.AllgiftFragment(), gift);
    EXPECT_EQ(Preferences::GetInt(task.flag), 1);
    engine::GameObject* result = engine::GameObject::Find("PhoneReward");
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result->GetComponent<PhoneRewardCtrl>()->libaoText->text().find("x" + std::to_string(shown)), std::string::npos);
    UIBase::Instance().CloseUIFrome(result);
    // The frame lets the closed result go away; otherwise the Find for the next row could return
    // this one.
    Frames(1);
  }
}

}  // namespace
