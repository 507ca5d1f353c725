// One sample text per language drawn headless through the text service (font switch and Arabic
// shaping included): one sheet of all of them in the test pictures' folder, and one picture per
// language compared with its reference in screenshots/texts/.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetFixture.h"
#include "support/TestPictures.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Application.h"
#include "engine/RectTransform.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/Utf16.h"
#include "engine/ui/Text.h"

using assettest::AssetTest;

namespace {

// The id is looked up together with its label, so the service can switch that label's font. The
// key is looked up alone, so its label keeps the font it was made with. One sample of each covers
// both routes.
constexpr int kSampleId = 143;
constexpr const char* kSampleKey = "game_passpage_tips";

class TextScreenshotTest : public AssetTest {
 protected:
  engine::RectTransform* RT(engine::GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->transform()); }
  engine::Canvas* MakeCanvas() {
    engine::GameObject* g = engine::GameObject::Create("Canvas", true);
    auto* c = g->AddComponent<engine::Canvas>();
    auto* sc = g->AddComponent<engine::CanvasScaler>();
    // Matching by height against a 750 x 1334 reference, on a screen set to the same size, gives a
    // scale of 1. The positions and sizes below are therefore picture pixels measured from the
    // centre.
    sc->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    sc->set_referenceResolution({750, 1334});
    sc->set_matchWidthOrHeight(1);
    // The paper is parented before any text, so the samples added later draw over it.
    engine::GameObject* paper = engine::GameObject::Create("Paper", true);
    paper->transform()->SetParent(g->transform(), false);
    RT(paper)->set_sizeDelta({750, 1334});
    paper->AddComponent<engine::Image>()->set_color({1, 0.98f, 0.92f, 1});
    return c;
  }
  engine::Text* MakeText(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, int fontSize) {
    engine::GameObject* g = engine::GameObject::Create("Text", true);
    g->transform()->SetParent(parent, false);
    RT(g)->set_sizeDelta(size);
    RT(g)->set_anchoredPosition(pos);
    auto* t = g->AddComponent<engine::Text>();
    auto font = std::make_shared<engine::Font>();
    font->name = "Arial";
    t->set_font(font);
    t->set_fontSize(fontSize);
    t->set_color({0.15f, 0.15f, 0.2f, 1});
    t->set_alignment(engine::TextAnchor::MiddleLeft);
    return t;
  }
  // The sample of the current language: its name, then the text by key and the text by id.
  void Fill(engine::Transform* parent, const std::string& language, float y, int fontSize) {
    // The language must be set before the lookups below, because the service reads it when a text
    // is asked for.
    assettest::PlayerLocale::language = language;
    engine::Text* name = MakeText(parent, {-250, y}, {220, 60}, fontSize - 6);
    name->set_text(language);
    // Around a row at y, this box spans y - 1 to y + 29 and the next one y - 31 to y - 1, so the
    // two samples touch without overlapping. Across, the name ends at -140 and the samples start
    // at -130.
    engine::Text* byKey = MakeText(parent, {120, y + 14}, {500, 30}, fontSize - 4);
    byKey->set_text(ResManager::GetTextById(kSampleKey));
    engine::Text* byId = MakeText(parent, {120, y - 16}, {500, 30}, fontSize);
    byId->set_text(ResManager::GetTolvarinStringById(kSampleId, byId, 0));
    const bool rtl = language == "Arabic";
    for (engine::Text* t : {byKey, byId}) {
      t->set_alignment(rtl ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
      // Overflow keeps a long sample on one line instead of wrapping it into the row beside it.
      t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
      EXPECT_FALSE(t->text().empty()) << language;
      EXPECT_EQ(t->cachedTextGenerator().missingGlyphs(), 0) << language << ": " << t->text();
    }
    if (rtl) {
      // Read right to left: the first character stands right of the last.
      const auto& v = byId->cachedTextGenerator().verts();
      // Each character takes four vertices. A text of 10 UTF-16 units gives (10 - 2) * 4 = 32, the
      // first corner of its ninth character.
      size_t last = (engine::Utf16Length(byId->text()) - 2) * 4;
      EXPECT_GT(v[0].position.x, v[last].position.x);
    }
  }
};

TEST_F(TextScreenshotTest, EveryLanguageDrawsItsSampleText) {
  engine::Screen::width = 750;
  engine::Screen::height = 1334;
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().SetTarget(target.renderer());
  engine::UiRenderer::Get().Install();

  engine::Canvas* sheet = MakeCanvas();
  // Rows go down the page in steps of 78: 600, 522, 444 and so on. A sixteenth row would sit at
  // -570, still above the page's lower edge at -667.
  for (size_t i = 0; i < TextKeys::kLanguages.size(); ++i)
    Fill(sheet->transform(), std::string(TextKeys::kLanguages[i].name), 600 - 78.f * static_cast<float>(i), 26);
  Frames(1);
  EXPECT_TRUE(target.SavePng(testsupport::PicturePath("texts/all_languages.png")));
  // The extra frame lets the destroyed sheet go before the next canvas is drawn, so its texts
  // don't show up in the single pictures.
  engine::Object::Destroy(sheet->gameObject());
  Frames(1);

  for (const auto& l : TextKeys::kLanguages) {
    engine::Canvas* one = MakeCanvas();
    Fill(one->transform(), std::string(l.name), 0, 34);
    Frames(1);
    // Each language's sample against its committed picture: a font, shaping or text change shows.
    const auto differs = testsupport::DiffersFromReference(
        target.surface(), std::filesystem::path(TM_SOURCE_DIR) / "screenshots/texts" / (std::string(l.name) + ".png"), 12);
    // The message is built only when the check fails, so the difference is read only when there is
    // one.
    EXPECT_FALSE(differs) << l.name << ": " << *differs;
    engine::Object::Destroy(one->gameObject());
    Frames(1);
  }
  // The target is local to this test, while the renderer outlives it. Letting go here keeps the
  // renderer from holding a pointer to a destroyed target.
  engine::UiRenderer::Get().SetTarget(nullptr);
}

}  // namespace
