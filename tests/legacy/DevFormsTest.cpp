/*
 * Tests the service selection, launch loading and global forms and the progress bar on object
 * trees built in code. In the service selection test the controls come first, under the paths the
 * form expects; then the form is added and opened, and its choice is read from the shared game
 * data manager. In the progress test values carry over from step to step, so the order of the
 * steps is part of what it checks.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/GameDataMgr.h"
#include "legacy/GlobalForm.h"
#include "legacy/LaunchLoadingForm.h"
#include "legacy/ServiceSelectForm.h"
#include "support/EngineFixture.h"

namespace {

class DevFormsTest : public testsupport::EngineTest {
 protected:
  // Makes every missing object along a path under root and gives the last one its component.
  template <class C>
  C* Make(engine::GameObject* root, const std::string& path) {
    engine::Transform* at = root->transform();
    size_t start = 0;
    while (start <= path.size()) {
      // For "Bar/Fill" the first round takes "Bar" and starts again at 4; the second finds no
      // slash, takes "Fill" and stops.
      const size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      engine::Transform* next = at->Find(name);
      // An object already on the path is reused, so the controls under "Canvas/Frame" share one
      // parent.
      if (!next) {
        auto* go = engine::GameObject::Create(name, true);
        go->transform()->SetParent(at, false);
        next = go->transform();
      }
      at = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at->gameObject()->AddComponent<C>();
  }
};

TEST_F(DevFormsTest, ConfirmingTakesTheFirstToggleThatIsOnInEachGroup) {
  struct Case {
    std::vector<std::string> on;
    int service, resource;
  };
  // The numbers follow the toggle order: services count from 1, so Release is 4, and resources
  // from 0, so DebugRes is 3. In the third case two service toggles are on and the earlier one
  // wins with 2; with none on, both values stay at 1.
  const Case cases[] = {
      {{"ServiceContainer/Release", "ResouceContainer/LocalRes"}, 4, 0},
      {{"ResouceContainer/DebugRes"}, 1, 3},  // no service toggle on: it keeps its value
      {{"ServiceContainer/MorlavDeveloping", "ServiceContainer/Release", "ResouceContainer/ReleaseRes"}, 2, 4},
      {{}, 1, 1},
  };
  const char* toggles[] = {"ServiceContainer/Developing", "ServiceContainer/MorlavDeveloping", "ServiceContainer/Debug",
                           "ServiceContainer/Release", "ResouceContainer/LocalRes", "ResouceContainer/DevelopRes",
                           "ResouceContainer/MorlavDevelopRes", "ResouceContainer/DebugRes", "ResouceContainer/ReleaseRes"};
  for (const auto& c : cases) {
    // A new manager each round brings the values back to their defaults, which the cases without a
    // toggle depend on.
    GameDataMgr::CreateInstance();
    auto* root = engine::GameObject::Create("ServiceSelect", true);
    Make<engine::Button>(root, "Canvas/Frame/BtnOK");
    Make<engine::InputField>(root, "Canvas/Frame/IdInputField");
    Make<engine::InputField>(root, "Canvas/Frame/TokenInputField");
    for (const char* t : toggles) {
      auto* toggle = Make<engine::Toggle>(root, std::string("Canvas/Frame/") + t);
      toggle->SetIsOnWithoutNotify(std::find(c.on.begin(), c.on.end(), t) != c.on.end());
    }
    auto* form = root->AddComponent<ServiceSelectForm>();
    form->OnOpen();
    form->BtnOK->onClick();
    EXPECT_EQ(GameDataMgr::Instance()->ServiceType, c.service) << ::testing::PrintToString(c.on);
    EXPECT_EQ(GameDataMgr::Instance()->ResourceType, c.resource) << ::testing::PrintToString(c.on);
    form->OnClose();
    engine::Object::Destroy(root);
    Frames(1);
    GameDataMgr::DestroyInstance();
  }
}

TEST_F(DevFormsTest, SpacesAndLineBreaksAreTakenOut) {
  // Spaces and both line-break characters go wherever they stand; the tab in the next check stays.
  EXPECT_EQ(ServiceSelectForm::ReplaceSpaceTxt(" a b\r\nc "), "abc");
  EXPECT_EQ(ServiceSelectForm::ReplaceSpaceTxt("x\ry\nz\t"), "xyz\t");
}

TEST_F(DevFormsTest, ShownProgressNeverGoesBackUnlessForced) {
  auto* root = engine::GameObject::Create("Launch", true);
  auto* form = root->AddComponent<LaunchLoadingForm>();
  auto* bar = Make<ProgressBar>(root, "Bar");
  auto* fill = Make<engine::Image>(root, "Bar/Fill");
  bar->ProgressBarImage = fill;
  bar->FillFlag = true;
  form->progressBar = bar;
  form->Percentage = Make<engine::Text>(root, "Percent");
  form->mPersent = 1.0f;
  struct Step {
    float p;
    bool force;
    float shown;
    const char* text;
  };
  // Without force a lower value is ignored, so 0.3 leaves 0.5 shown; with force it goes back to
  // 0.3. The text is cut to one decimal and drops a zero one: 0.1234 shows as "12.3 %", 0.5 as "50
  // %".
  const Step steps[] = {
      {0.5f, false, 0.5f, "50 %"}, {0.3f, false, 0.5f, "50 %"}, {0.3f, true, 0.3f, "30 %"},
      {0.1234f, false, 0.3f, "30 %"}, {0.1234f, true, 0.1234f, "12.3 %"}, {1.0f, false, 1.0f, "100 %"},
  };
  for (const auto& s : steps) {
    form->SetProgress(s.p, s.force);
    EXPECT_FLOAT_EQ(form->m_progress, s.shown) << s.p;
    EXPECT_FLOAT_EQ(fill->fillAmount(), s.shown) << s.p;
    EXPECT_EQ(form->Percentage->text(), s.text) << s.p;
  }
  // mPersent scales the text: 0.5 times 0.7 gives "35 %".
  form->mPersent = 0.7f;
  form->SetProgress(0.5f, true);
  EXPECT_EQ(form->Percentage->text(), "35 %");
}

TEST_F(DevFormsTest, TheBarClampsItsValueAndDrawsAsWidthWithoutTheFill) {
  auto* barObject = engine::GameObject::Create("Bar", true);
  auto* rect = dynamic_cast<engine::RectTransform*>(barObject->transform());
  rect->set_sizeDelta({400, 40});
  auto* bar = barObject->AddComponent<ProgressBar>();
  auto* fill = Make<engine::Image>(barObject, "Fill");
  bar->ProgressBarImage = fill;
  bar->Value(1.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  bar->Value(-2.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  bar->Value(0.5f);
  auto* fillRect = dynamic_cast<engine::RectTransform*>(fill->transform());
  // The width is half of 400 - 1, which is 199.5, and the height gives (40 - 2) / 2 = 19. Unlike
  // the test above, FillFlag is not set, so the value shows in the rectangle.
  EXPECT_FLOAT_EQ(fillRect->offsetMax().x, 0.5f * (400 - 1));
  EXPECT_FLOAT_EQ(fillRect->offsetMax().y, (40 - 2) / 2.0f);
  ProgressBar empty;
  empty.Value(0.25f);  // no image: nothing to draw, and no crash
  EXPECT_FLOAT_EQ(empty.Value(), 0.25f);
}

TEST_F(DevFormsTest, TheGlobalFormStartsWithItsTouchEffectHidden) {
  auto* effect = engine::GameObject::Create("TouchEffect", true);
  auto* holder = engine::GameObject::Create("Global", true);
  // The object is inactive while touchEffect is set, so the field is already filled when switching
  // the object on starts the form, which then hides the effect.
  holder->SetActive(false);
  auto* global = holder->AddComponent<GlobalForm>();
  global->touchEffect = effect;
  holder->SetActive(true);
  EXPECT_FALSE(effect->activeSelf());
  global->EnableTouchEffect();
  EXPECT_TRUE(effect->activeSelf());
}

}  // namespace
