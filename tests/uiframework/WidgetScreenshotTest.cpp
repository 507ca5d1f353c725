// A test screen carrying every list, paged view and animated widget, built from its template,
// brought into motion and drawn headless as widgets_screen.png beside the test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestPictures.h"
#include "FormFixture.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uiframework/CUIList.h"
#include "uiframework/CUIListView.h"
#include "uiframework/CUITableView.h"
#include "uiframework/HyperlinkText.h"
#include "uiframework/SceneBGAdapter.h"
#include "uiframework/ScrollViewPage.h"
#include "uiframework/ScrollViewPageBar.h"
#include "uiframework/TextTyperAnimation.h"
#include "uiframework/UIBookTween.h"
#include "uiframework/UIButtonTween.h"
#include "uiframework/UIDoubleScrollRect.h"
#include "uiframework/UIGif.h"
#include "uiframework/UITween.h"

namespace formtest {
namespace {

class WidgetScreenTest : public FormTest {
 protected:
  template <class T>
  static T* On(CUIForm* form, const std::string& path) {
    // A missing child and a missing component both give null, so the single assertion over all the
    // pointers catches a misspelt path as well as a template without the widget.
    engine::GameObject* g = Child(form, path);
    return g ? g->GetComponent<T>() : nullptr;
  }
};

TEST_F(WidgetScreenTest, EveryWidgetOnOneScreen) {
  // Created before the form and kept for the whole test, since the renderer draws into it through
  // a plain pointer.
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  CUIForm* form = Mgr().OpenForm("UIForm/Test_Widgets", false, false, false);
  ASSERT_NE(form, nullptr);
  Frames(1);

  auto* list = On<CUIList>(form, "List");
  auto* tiles = On<CUIListView>(form, "Tiles");
  auto* table = On<CUITableView>(form, "Table/Content");
  auto* pages = On<ScrollViewPage>(form, "Pages");
  auto* dots = On<ScrollViewPageBar>(form, "Pages");
  auto* book = On<UIBookTween>(form, "Book");
  auto* diamond = On<UITween>(form, "Diamond");
  auto* typer = On<TextTyperAnimation>(form, "Typer");
  auto* link = On<HyperlinkText>(form, "Link");
  auto* bg = On<SceneBGAdapter>(form, "Background");
  // Must come before the first use: a failed ASSERT leaves the test, whereas the lines below
  // dereference these pointers without further checks.
  ASSERT_TRUE(list && tiles && table && pages && dots && book && diamond && typer && link && bg);
  ASSERT_TRUE(On<UIGif>(form, "Gif") && On<UIButtonTween>(form, "Press") && On<UIDoubleScrollRect>(form, "Tiles/View"));

  // The owner's side: label the rows, give the tiles their pictures.
  list->onInitElement += [](CUIList*, int index, CUIListElement* e) {
    if (!e) return;
    if (auto* t = e->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>())
      t->set_text("Row " + std::to_string(index + 1));
  };
  list->SetCount(10000);
  // The offset is 1234 x 70 = 86380, which brings index 1234 into view; its label counts from one
  // and so reads "Row 1235".
  list->MoveContent({0, 1234 * 70});
  tiles->onInitElement += [](CUIList*, int index, CUIListElement* e) {
    if (!e) return;
    // The remainder keeps the picture number in 1 to 20: index 19 takes picture 20 and index 20
    // starts again at 1, so the 40 tiles use each picture twice.
    e->GetComponent<engine::Image>()->set_sprite(
        engine::Resources::Load<engine::Sprite>("Sprite/tile01_" + std::to_string(index % 20 + 1)));
  };
  tiles->SetCount(40);
  bg->ChangeBGSize(On<engine::Image>(form, "Background"));
  dots->SetTipsCount(4);
  pages->MoveToIndex(1);
  book->Play();
  typer->DoTyperTween();
  diamond->AddDiamond(On<engine::Image>(form, "Diamond"), On<engine::Text>(form, "DiamondNum"), 7, 12);
  engine::Vector2 press;
  ASSERT_TRUE(engine::InputInjector::ScreenCentreOf(Child(form, "Press"), press));
  // The press is held while the picture is taken, so the button appears shrunk to 0.9. The
  // matching release comes at the end of the test.
  engine::InputInjector::Down(press);
  // These frames and the drawn one set how far each animation has come. Another count changes the
  // picture against its reference and can push the typewriter out of the 0.2 to 0.9 range checked
  // below.
  Frames(19);
  // Only the frame of the picture is drawn.
  engine::UiRenderer::Get().SetTarget(target.renderer());
  Frames(1);

  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "widgets_screen.png");
  // The target is a local object, so the shared renderer has to let go of it before the test
  // returns and destroys it.
  engine::UiRenderer::Get().SetTarget(nullptr);

  // What the picture should show.
  EXPECT_EQ(list->GetElemenet(1234)->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text(), "Row 1235");
  // Of 10000 rows only a handful may have elements, which shows that scrolling reuses them.
  EXPECT_LE(list->m_usedElementList.size(), 8u);
  EXPECT_EQ(pages->Index(), 1);
  EXPECT_TRUE(dots->_useItems[1]->isOn());
  EXPECT_GT(typer->Progress(), 0.2f);
  EXPECT_LT(typer->Progress(), 0.9f);
  EXPECT_GT(Child(form, "Diamond")->transform()->childCount(), 0) << "diamonds in flight";
  EXPECT_EQ(Child(form, "Press")->transform()->localScale().x, 0.9f);
  EXPECT_EQ(link->m_OutputText, "<color=blue>[How to play]</color>");
  EXPECT_FALSE(table->GetItems().empty());
  engine::InputInjector::Up(press);
  // Lets the release be handled while the form still exists.
  Frames(1);
}

}  // namespace
}  // namespace formtest
