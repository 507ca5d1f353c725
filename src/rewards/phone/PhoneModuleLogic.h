#pragma once
// The page's bookkeeping: the daily check with the sign-in offer, the sign-in cells and task rows
// found under their parents, the rule text and the two prize panels.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MoreItem;
class PhoneModuieCtrl;
class PhoneSignItem;
class SuipianItem;

class PhoneModuleLogic {
 public:
  explicit PhoneModuleLogic(PhoneModuieCtrl& page);

  void PhoneSign();
  void SignItemType();
  void ShowSignItemType();
  void FindSuipian();
  // The rows for more chances under "More". The page does not call it: its template has no such
  // rows, and the list stays empty.
  void FindMoreItem();
  void ShowRuleText();
  void showArewdJindu();

  PhoneModuieCtrl& phoneModuieCtrl;
  std::vector<engine::Handle<PhoneSignItem>> PhoneSignItemList;
  std::vector<engine::Handle<MoreItem>> MoreItemList;
  std::vector<engine::Handle<SuipianItem>> SuipianItemList;

 private:
  void ShowPrize(const char* stateKey, int held, engine::Image* fill, engine::Text* count, engine::GameObject* button);
};
