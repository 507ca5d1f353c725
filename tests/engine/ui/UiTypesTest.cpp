/*
 * Parses a JSON screen, instantiates it and drives it as a player would: a tap on the button, then
 * a check of the laid-out tray. The built form is then cloned, and the copy's button is compared
 * with the copy's own image. Objects are looked up by name path, so the names in the JSON and the
 * paths in the test have to change together.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/templates/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

const char* kScreen = R"({
  "name": "Form", "rect": {},
  "components": [
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 7},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [750, 1334],
     "matchWidthOrHeight": 1},
    {"type": "GraphicRaycaster"}
  ],
  "children": [
    {"name": "Tray", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, -400]},
     "components": [{"type": "HorizontalLayoutGroup", "spacing": 8, "childControlWidth": false,
                     "childForceExpandWidth": false, "childAlignment": "MiddleCenter"}],
     "children": [{"name": "S1", "rect": {"sizeDelta": [80, 80]}}, {"name": "S2", "rect": {"sizeDelta": [80, 80]}}]},
    {"name": "Ok", "rect": {"sizeDelta": [200, 80]},
     "components": [{"type": "Image", "color": "#FF8000FF"},
                    {"type": "Button", "targetGraphic": "Ok", "transition": 0}],
     "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Text", "text": "OK", "fontSize": 30, "alignment": "MiddleCenter",
                                   "raycastTarget": false}]}]}
  ]
})";

class UiTypesTest : public UiTest {};

TEST_F(UiTypesTest, TemplatesBuildWorkingScreensAndClonesPointIntoTheCopy) {
  auto t = Template::Parse(kScreen, "form.json");
  GameObject* form = Instantiate(*t);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetComponent<Canvas>()->sortingOrder(), 7);
  Image* img = form->transform()->Find("Ok")->gameObject()->GetComponent<Image>();
  EXPECT_EQ(img->color(), Color::FromBytes(255, 128, 0));
  auto* button = form->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic(), img);
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  // The label fills the button but has raycastTarget off, so the tap at its place goes to the Ok
  // image behind it.
  EXPECT_TRUE(InputInjector::TapObject("Form/Ok/Label"));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // The tray's group centres its two slots.
  auto* s1 = RT(form->transform()->Find("Tray/S1")->gameObject());
  // Two 80-wide slots and a gap of 8 take 168, so the row starts at -84 and the first slot's
  // centre is at -84 + 40 = -44.
  EXPECT_FLOAT_EQ(s1->localPosition().x, -44);

  GameObject* copy = Instantiate(*form);
  auto* copied = copy->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  // A clone that kept the old pointer would still name the first form's image and fail here.
  EXPECT_EQ(copied->targetGraphic(), copy->transform()->Find("Ok")->gameObject()->GetComponent<Image>());
  EXPECT_EQ(copy->transform()->Find("Ok/Label")->gameObject()->GetComponent<Text>()->text(), "OK");
}

}  // namespace
}  // namespace uitest
