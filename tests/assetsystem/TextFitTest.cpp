// Every shown text in every language, laid out by the engine's text layout at its template's font
// and size with the widest value the code fills in, must fit the box its template draws it in: one
// line no wider than the box, or no more lines than the box holds. The boxes are read from the
// templates themselves; the list below only says which text the code puts into which box.
// TM_TEXT_TABLES points the check at a scratch copy of the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AssetFixture.h"
#include "TextTableSources.h"
#include "assetsystem/ArabicShaper.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Format.h"
#include "engine/ui/Text.h"

using assettest::AssetTest;
using nlohmann::json;

namespace {

// A text source: a key of t_Language or an id of t_ParvenselLanguage, with what the code puts
// into its {0} (or after it, for a label followed by an amount).
struct Source {
  std::string key;
  int id = 0;
  std::string fill;
  bool appended = false;
  bool keepsFont = false;  // a toast's text is looked up without its label, so no font switch
};

Source Key(std::string k, std::string fill = "") { return {std::move(k), 0, std::move(fill)}; }
Source Id(int id, std::string fill = "") { return {"", id, std::move(fill)}; }
Source ToastId(int id, std::string fill = "") { return {"", id, std::move(fill), false, true}; }

// Texts the code sets, by template and object path, each with the widest value it fills in: the
// prize-wheel chances count in two digits, pieces come ten at a time at most, the level counter
// in four digits, the last task at level 100 and the last theme at level 72.
const std::map<std::string, std::vector<Source>>& CodeTexts() {
  static const std::string kPage = "PhoneUIFrom/Bg/ScrollView/Viewport/Content/Bg/";
  static const std::map<std::string, std::vector<Source>> texts = {
      {kPage + "ChoujiangBg/RewardItems/Item0/Text",
       {Key("phone_spin_phone_2"), Key("phone_spin_air_4"), Key("phone_spin_phone_1"), Key("phone_spin_air_2"),
        Key("phone_spin_phone_10"), Key("phone_spin_air_1"), Key("phone_spin_wholephone_1"), Key("phone_spin_nobody")}},
      {kPage + "ChoujiangBg/RewardItems/StartButton/Text", {Key("phone_task_chance_tips", "<color=#FDF634>x99</color>")}},
      {kPage + "ChoujiangBg/RewardItems/StartButton/SpinText", {Key("phone_spin_run_button")}},
      {kPage + "MyArewd/TitleBg/Text", {Key("phone_mygift")}},
      {kPage + "MyArewd/Arewd1/Text", {Key("phone_mygift_iphone")}},
      {kPage + "MyArewd/Arewd2/Text", {Key("phone_mygift_air")}},
      {kPage + "MyArewd/Arewd1/Btn/Text", {Key("phone_mygift_redeem"), Key("phone_mygift_redeemed")}},
      {kPage + "MyArewd/Arewd2/Btn/Text", {Key("phone_mygift_redeem"), Key("phone_mygift_redeemed")}},
      {kPage + "qiandao/Title/Text", {Key("phone_checkin")}},
      {kPage + "More/Title/Text", {Key("phone_getchance")}},
      {kPage + "Suipian/title/Text", {Key("phone_getpieces")}},
      {kPage + "Suipian/Task1/TitleText1", {Key("phone_task_chance_content", "100")}},
      {kPage + "Suipian/Task1/TitleText2", {Key("phone_task_comlevel_tips", "*10")}},
      {kPage + "RuleTextKuang/guizeBg/Title/Text", {Key("phone_rule")}},
      {kPage + "RuleTextKuang/guizeBg/ruleText", {Key("phone_rule_content")}},
      {"PhoneReward/Bg/libaoText",
       {Key("phone_spin_pop_iphone", "x10"), Key("phone_spin_pop_Air", "x10"), Key("phone_spin_nobody")}},
      {"PhoneSign/Bg/title/Text", {Key("phone_checkin_pop", "7")}},
      {"PhoneSign/Bg/libaoText", {Key("phone_checkin_pop_airpod", "x10"), Key("phone_checkin_pop_iphone", "x10")}},
      {"PhoneSign/Bg/tip", {Key("phone_checkin_pop_tips")}},
      {"PhoneTost/Mask/Text", {ToastId(TextKeys::TextId::NoChancesToday)}},
      {"ToastItem/Text",
       {ToastId(TextKeys::TextId::CashOutAnswer), ToastId(TextKeys::TextId::NotEnoughGold),
        ToastId(TextKeys::TextId::RecallEmptyTray), ToastId(TextKeys::TextId::ThemeLockedToast, "72"),
        ToastId(TextKeys::TextId::SceneNoGoldToast)}},
      {"Canvas_BoxUI/Bg/rewardText", {{"", TextKeys::TextId::GoldReward, "200", true, false}}},
      {"Canvas_Pause/Bg/PauseText/Text", {Id(TextKeys::TextId::LevelTitle, "9999")}},
      {"Canvas_Play/Bg/TopRoot/bg/LevleNumber", {Id(TextKeys::TextId::LevelTitle, "9999")}},
      {"Canvas_Setting/Bg/Version", {Id(TextKeys::TextId::Version, "999")}},
      {"sceneItem/showBg/Text", {Id(TextKeys::TextId::SceneDefault), Id(TextKeys::TextId::SceneOwned)}},
      {"themeItem/weijiesuo/LevelText", {Id(TextKeys::TextId::ThemeUnlockLevel, "72")}},
  };
  return texts;
}

struct Box {
  std::string path;
  engine::Vector2 size;
  int fontSize = 14;
  engine::FontStyle style = engine::FontStyle::Normal;
  float lineSpacing = 1;
  bool wraps = true;
  std::vector<Source> sources;
  std::string parent;         // the path of the object whose children the text sits among
  engine::Vector2 centre{};   // from the parent's centre
};

engine::Vector2 V2(const json& j, engine::Vector2 fallback) {
  return j.is_array() && j.size() == 2 ? engine::Vector2{j[0].get<float>(), j[1].get<float>()} : fallback;
}

// The boxes of the texts of one template, sized as the rect transforms size them from the root down.
void CollectBoxes(const json& node, std::optional<engine::Vector2> parent, const std::string& prefix, std::vector<Box>& out) {
  const json rect = node.value("rect", json::object());
  const engine::Vector2 sizeDelta = V2(rect.value("sizeDelta", json()), {100, 100});
  engine::Vector2 size = sizeDelta;
  engine::Vector2 centre{};
  if (parent) {
    const engine::Vector2 lo = V2(rect.value("anchorMin", json()), {0.5f, 0.5f});
    const engine::Vector2 hi = V2(rect.value("anchorMax", json()), {0.5f, 0.5f});
    const engine::Vector2 pivot = V2(rect.value("pivot", json()), {0.5f, 0.5f});
    const engine::Vector2 at = V2(rect.value("anchoredPosition", json()), {0, 0});
    size = {(hi.x - lo.x) * parent->x + sizeDelta.x, (hi.y - lo.y) * parent->y + sizeDelta.y};
    // The pivot sits between the anchors, moved by the anchored position; the box spreads from it.
    auto axis = [](float l, float h, float p, float a, float s, float whole) {
      return (l + (h - l) * p) * whole + a + (0.5f - p) * s - 0.5f * whole;
    };
    centre = {axis(lo.x, hi.x, pivot.x, at.x, size.x, parent->x), axis(lo.y, hi.y, pivot.y, at.y, size.y, parent->y)};
  }
  const std::string path = prefix.empty() ? node.value("name", "") : prefix + "/" + node.value("name", "");
  const json comps = node.value("components", json::array());
  for (const json& c : comps) {
    if (c.value("type", "") != "Text") continue;
    Box b;
    b.path = path;
    b.size = size;
    b.fontSize = c.value("fontSize", 14);
    const std::string style = c.value("fontStyle", "Normal");
    b.style = style == "Bold" ? engine::FontStyle::Bold : style == "Italic" ? engine::FontStyle::Italic
              : style == "BoldAndItalic" ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Normal;
    b.lineSpacing = c.value("lineSpacing", 1.0f);
    b.wraps = c.value("horizontalOverflow", "Wrap") == "Wrap";
    b.parent = prefix;
    b.centre = centre;
    for (const json& d : comps) {
      if (d.value("type", "") == "LocalizationTextById") b.sources.push_back(Id(d.value("ID", 0)));
      if (d.value("type", "") == "LocalizationScripte") b.sources.push_back(Key(d.value("KeyStr", "")));
    }
    if (auto it = CodeTexts().find(path); it != CodeTexts().end())
      b.sources.insert(b.sources.end(), it->second.begin(), it->second.end());
    if (!b.sources.empty()) out.push_back(std::move(b));
  }
  for (const json& child : node.value("children", json::array())) CollectBoxes(child, size, path, out);
}

std::vector<std::filesystem::path> Templates() {
  std::vector<std::filesystem::path> out;
  const std::filesystem::path root = TM_RESOURCES_DIR;
  for (const char* dir : {"UIForm", "Phone/PhoneUIPrefab", "prefab"})
    for (const auto& e : std::filesystem::directory_iterator(root / dir))
      if (e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Box> AllBoxes() {
  std::vector<Box> out;
  for (const auto& file : Templates()) {
    std::ifstream in(file);
    json j = json::parse(in, nullptr, false);
    if (!j.is_discarded()) CollectBoxes(j, std::nullopt, "", out);
  }
  return out;
}

class TextFitTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    auto loaded = texttables::Load();
    ASSERT_TRUE(loaded.has_value()) << "cannot read the text tables in " << texttables::Folder();
    tables = std::move(*loaded);
  }

  // The text as the screen shows it: looked up, filled, shaped for Arabic.
  std::string Shown(const Source& s, const TextKeys::Language& lang) const {
    std::string text = s.id ? texttables::ById(tables, lang, s.id) : texttables::ByKey(tables, lang, s.key);
    if (s.appended) text += s.fill;
    else if (!s.fill.empty()) text = engine::TryFormat(text, s.fill).value_or(text);
    return lang.name == "Arabic" ? ArabicShaper::Shape(text) : text;
  }

  // What is wrong with the text in its box, or nothing.
  std::string Misfit(const Box& box, const Source& s, const TextKeys::Language& lang) {
    engine::TextGenerationSettings set;
    set.fontSize = box.fontSize;
    set.fontStyle = box.style;
    set.lineSpacing = box.lineSpacing;
    // Texts looked up by id for their label switch to the bold Arial chain in these languages, as
    // the text service does.
    if (s.id && !s.keepsFont && std::find(ResManager::UseArialFont.begin(), ResManager::UseArialFont.end(), std::string(lang.name)) !=
                    ResManager::UseArialFont.end()) {
      set.font = ResManager::ArialFont();
      set.fontStyle = engine::FontStyle::Bold;
    }
    set.horizontalOverflow = box.wraps ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    set.verticalOverflow = engine::VerticalWrapMode::Overflow;
    set.generationExtents = box.size;
    const std::string text = Shown(s, lang);
    engine::TextGenerator gen;
    gen.Populate(text, set);
    if (gen.lineCount() == 0) return {};
    const float lineH = gen.lines()[0].height;
    const int holds = std::max(1, static_cast<int>(std::floor((box.size.y + 0.01f) / std::max(lineH, 0.001f))));
    const std::string what = (s.id ? "id " + std::to_string(s.id) : s.key) + " \"" + text + "\"";
    if (gen.size().x > box.size.x + 0.5f)
      return what + ": " + std::to_string(std::lround(gen.size().x)) + " px wide in a box of " +
             std::to_string(std::lround(box.size.x));
    // A box of no height grows with its text.
    if (box.size.y > 0 && gen.lineCount() > holds)
      return what + ": " + std::to_string(gen.lineCount()) + " lines in a box that holds " + std::to_string(holds);
    return {};
  }

  texttables::Tables tables;
};

TEST_F(TextFitTest, TheTemplatesGiveEveryCodeTextABox) {
  std::vector<Box> boxes = AllBoxes();
  for (const auto& [path, sources] : CodeTexts())
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.path == path; }))
        << path << " is no text of any template";
  EXPECT_GT(boxes.size(), CodeTexts().size());
}

TEST_F(TextFitTest, EveryShownTextFitsItsBoxInEveryLanguage) {
  const std::vector<Box> boxes = AllBoxes();
  for (const auto& lang : TextKeys::kLanguages)
    for (const Box& box : boxes)
      for (const Source& s : box.sources) {
        const std::string misfit = Misfit(box, s, lang);
        EXPECT_TRUE(misfit.empty()) << lang.name << ", " << box.path << ": " << misfit;
      }
}

// A text that fits its own box still runs into its neighbour's when the two boxes overlap.
TEST_F(TextFitTest, NoTwoTextBoxesAmongOneObjectsChildrenOverlap) {
  const std::vector<Box> boxes = AllBoxes();
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (a.parent != b.parent || a.parent.empty()) continue;
      const float overlapX = (a.size.x + b.size.x) / 2 - std::fabs(a.centre.x - b.centre.x);
      const float overlapY = (a.size.y + b.size.y) / 2 - std::fabs(a.centre.y - b.centre.y);
      EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
          << a.path << " and " << b.path << " overlap by " << overlapX << " x " << overlapY << " px";
    }
}

// The measure itself: a text that is plainly too long for its box is caught, one that is short is not.
TEST_F(TextFitTest, CatchesATextTooLongForItsBox) {
  Box line{"Line", {160, 40}, 28, engine::FontStyle::Normal, 1, false, {}};
  Box two{"Two lines", {300, 90}, 30, engine::FontStyle::Normal, 1, true, {}};
  const auto& english = texttables::English();
  auto with = [&](const std::string& text) {
    tables.byKey.mutable_items(1)->set_phone_spin_left(text);
    return Key("phone_spin_left");
  };
  ASSERT_EQ(tables.byKey.items(1).id(), english.languageId);
  EXPECT_TRUE(Misfit(line, with("Spins"), english).empty());
  EXPECT_FALSE(Misfit(line, with("Spins left for today and tomorrow"), english).empty());
  EXPECT_TRUE(Misfit(two, with("Spins left for today and tomorrow"), english).empty());
  EXPECT_FALSE(Misfit(two, with("Spins left for today, for tomorrow, for the day after and the whole week too"), english).empty());
}

}  // namespace
