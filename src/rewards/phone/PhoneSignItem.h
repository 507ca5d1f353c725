#pragma once
// One cell of the page's sign-in strip: done days, the last day signed and the days to come.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhoneModuieCtrl;

class PhoneSignItem : public engine::MonoBehaviour {
 public:
  void Init(PhoneModuieCtrl* page, int index);
  void Find();
  void ShowType();

  int index = 0;
  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  engine::Handle<engine::Image> ItemSprite;
  engine::Handle<engine::Text> myText;
};
