/*
 * Opens the resource dump form through CUIManager, runs its searches and compares the listed rows
 * and the totals line with what was loaded beforehand. The fixture creates the managers and hooks
 * the form manager into the frame loop, so a form gets its updates while Frames runs. Search hands
 * its input to the form's own widgets and reads the answer back from the form's data and from the
 * placeholder of the filter field. The last test opens a second form and reads its buttons in
 * child order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/TestPictures.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/CTimerManager.h"
#include "legacy/UIDumpRes.h"
#include "legacy/UITest.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

class DumpFormTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ResourceStore::Get().Clear();
    CTimerManager::CreateInstance();
    CUIManager::CreateInstance();
    auto& e = engine::Engine::Get();
    // The manager is looked up on each frame instead of being captured, so a frame that runs
    // without an instance does nothing and holds no dangling pointer.
    hooks_.push_back(e.AddHook(engine::FramePhase::Update, [] {
      if (auto* ui = CUIManager::Instance()) ui->Update();
    }));
    hooks_.push_back(e.AddHook(engine::FramePhase::LateUpdate, [] {
      if (auto* ui = CUIManager::Instance()) ui->LateUpdate();
    }));
  }
  void TearDown() override {
    // The hooks go first, so no callback stays behind for the next test. The managers outlive the
    // engine reset and are then destroyed in the reverse of their creation order.
    for (int h : hooks_) engine::Engine::Get().RemoveHook(h);
    engine::Tweens::KillAll();
    engine::Engine::Get().Reset();
    CUIManager::DestroyInstance();
    CTimerManager::DestroyInstance();
    // The orientation is static and the dump form turns it to landscape. Tests that leave the form
    // open would otherwise pass landscape on to the next one.
    engine::Screen::orientation = engine::ScreenOrientation::Portrait;
    EngineTest::TearDown();
  }
  // Runs one frame between opening the form and looking it up. Callers check the result for null
  // before they use it.
  UIDumpRes* OpenDump() {
    CUIManager::Instance()->OpenForm(kDump, false, false, false);
    Frames(1);
    return CUIManager::Instance()->GetForm<UIDumpRes>(kDump);
  }
  // Searches a kind with a filter and gives the listed names and the totals line.
  std::pair<std::vector<std::string>, std::string> Search(UIDumpRes* d, int kind, const std::string& filter) {
    // Both values are set without change notifications, so the click below is what starts the
    // search.
    d->inFilterRegex->SetTextWithoutNotify(filter);
    // The drop-down counts from zero while the kinds count from one: kind 1 selects entry 0.
    d->searchType->SetValueWithoutNotify(kind - 1);
    d->OnSearchClick();
    std::vector<std::string> names;
    for (const auto& row : d->data) names.push_back(row.strTitle);
    // The form reports through this placeholder, either the totals or the message about a bad
    // pattern. A placeholder that is not a Text gives an empty string.
    auto* placeholder = dynamic_cast<engine::Text*>(d->inFilterRegex->placeholder());
    return {names, placeholder ? placeholder->text() : ""};
  }
  static constexpr const char* kDump = "UIForm/Canvas_Dump_Res";
  std::vector<int> hooks_;
};

TEST_F(DumpFormTest, ListsLoadedTexturesMatchingTheFilterWithTheirTotal) {
  auto& store = engine::ResourceStore::Get();
  for (const char* p : {"UI/Common/white", "UI/Common/panel", "UI/Common/panel_inner", "UI/Common/btn_green"})
    ASSERT_TRUE(store.LoadTexture(p)) << p;
  UIDumpRes* dump = OpenDump();
  ASSERT_NE(dump, nullptr);
  struct Case {
    std::string filter;
    std::vector<std::string> names;
  };
  // The filter searches anywhere in the path unless it is anchored. "panel" therefore finds two
  // textures, while "^panel" finds none, because the paths begin with their folder.
  const Case cases[] = {
      {"^UI/Common/btn_g", {"ui/common/btn_green"}},
      {"panel", {"ui/common/panel", "ui/common/panel_inner"}},
      {"^panel", {}},
  };
  for (const auto& c : cases) {
    auto [names, totals] = Search(dump, eTexture2D, c.filter);
    std::vector<std::string> lowered;
    for (auto n : names) {
      // The cast matters: std::tolower is undefined for a negative char, which a byte outside
      // ASCII can be.
      for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (n.rfind("ui/common/", 0) == 0) lowered.push_back(n);
    }
    // Row order is not part of this check, so the names are sorted to match the order in the
    // table.
    std::sort(lowered.begin(), lowered.end());
    EXPECT_EQ(lowered, c.names) << c.filter;
    // The total counts all rows of the search, including those outside ui/common, hence
    // names.size() and not lowered.size(). With two rows the line starts with "总数:2$", followed by
    // a size such as 1.50KB.
    EXPECT_TRUE(std::regex_match(totals, std::regex("总数:" + std::to_string(names.size()) + R"(\$[0-9.]+[KMG]?B)")))
        << totals;
  }
  auto [all, totals] = Search(dump, eTexture2D, "");
  // The form with the whole list, as its reference shows it.
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  // The target has the same size in pixels as the screen set above, so the picture is drawn
  // without scaling between the two.
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Install();
  Frames(3);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "dump_res.png");
  // The target is local to this test, so the renderer has to let go of it before it is destroyed.
  engine::UiRenderer::Get().SetTarget(nullptr);

  // A lower bound, since textures other than the four loaded above may be listed too.
  EXPECT_GE(all.size(), 4u);
  for (const auto& row : dump->data) EXPECT_NE(row.strResPath.find(",None"), std::string::npos) << row.strResPath;
}

TEST_F(DumpFormTest, AnEmptyKindShowsZeroAndABadPatternSaysSo) {
  UIDumpRes* dump = OpenDump();
  ASSERT_NE(dump, nullptr);
  auto [none, totals] = Search(dump, eAudio, "");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(totals, "总数:0$0.00B");
  engine::LogCapture log;
  // The pattern opens a group and a character set and closes neither, so it does not compile as a
  // regular expression. The form has to survive that, list nothing and quote the pattern in its
  // message.
  auto [bad, message] = Search(dump, eTexture2D, "([");
  EXPECT_TRUE(bad.empty());
  EXPECT_NE(message.find("(["), std::string::npos) << message;
}

TEST_F(DumpFormTest, OpeningTurnsTheScreenToLandscapeAndClosingTurnsItBack) {
  UIDumpRes* dump = OpenDump();
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::LandscapeLeft);
  CUIManager::Instance()->CloseForm(kDump);
  // Closing is given a few frames to take effect before the orientation is read.
  Frames(3);
  EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::Portrait);
}

TEST_F(DumpFormTest, ShadersAreListedLargestFirstAndTheLaterOfEqualSizesFirst) {
  // The first two names have the same length and tie in size. Bbbb is found after Aaaa and so must
  // come before it in the list, while the longer name leads.
  engine::Shader::Find("zz/Test/Aaaa");
  engine::Shader::Find("zz/Test/Bbbb");
  engine::Shader::Find("zz/Test/Longest");
  UIDumpRes* dump = OpenDump();
  ASSERT_NE(dump, nullptr);
  dump->inFilterRegex->SetTextWithoutNotify("^zz/Test/");
  dump->DumpShader();
  std::vector<std::string> order;
  for (const auto& b : dump->mObjList) {
    const std::string t = b->GetComponentInChildren<engine::Text>(true)->text();
    // The caption holds rich text. The name runs from "zz/Test/" up to the closing colour tag, and
    // the length is the difference of the two positions.
    order.push_back(t.substr(t.find("zz/Test/"), t.find("</color>") - t.find("zz/Test/")));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"zz/Test/Longest", "zz/Test/Bbbb", "zz/Test/Aaaa"}));
  auto* placeholder = dynamic_cast<engine::Text*>(dump->inFilterRegex->placeholder());
  EXPECT_EQ(placeholder->text().rfind("总数:3$", 0), 0u) << placeholder->text();
  dump->DumpShader();  // a second listing reuses the pooled buttons
  // Had the first three buttons not been taken back before the second listing, six would be in use
  // here. The empty pool shows that all three were handed out again.
  EXPECT_EQ(dump->mObjList.size(), 3u);
  EXPECT_TRUE(dump->mObjPool.empty());
}

TEST_F(DumpFormTest, TheTestFormShowsItsThreeEntriesInOrder) {
  CUIManager::Instance()->OpenForm("Canvas_Test", true, false, false);
  Frames(1);
  UITest* test = CUIManager::Instance()->GetForm<UITest>("Canvas_Test");
  ASSERT_NE(test, nullptr);
  std::vector<std::string> captions;
  engine::Transform* list = test->prefabButton->transform()->parent();
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* b = list->GetChild(i)->gameObject();
    // prefabButton is itself a child of this list, so inactive children are skipped to keep just
    // the entries on show.
    if (b->activeSelf()) captions.push_back(b->GetComponentInChildren<engine::Text>(true)->text());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"显示日志控制台", "资源检测", "Google SDK"}));
}

}  // namespace
