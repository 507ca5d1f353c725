#pragma once
// A row for more wheel chances: row 0 gives a chance for a watched advertisement (up to the
// day's cap), rows 1 to 5 once each at a level milestone. The shipped page has no such rows
// under "More", and the page never looks for them; PhoneModuleLogic::FindMoreItem sets up those
// of a template that has them.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhoneModuieCtrl;

class MoreItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* kClickEvent = "ClickToDrawBtnWath";
  // The milestone flag of rows 1 to 5; nullptr for any other row.
  static const char* FlagOf(int index);
  // The level target of rows 1 to 5; 0 for any other row.
  int TagOf(int index) const;

  ~MoreItem() override;
  void Init(PhoneModuieCtrl* page, int index);
  void Find();
  void AddListener();
  void ShowText();
  void BtnOnclicke(engine::PointerEventData& e);
  void Succec();

  int index = 0;
  std::string name;
  std::string name1;
  engine::Handle<PhoneModuieCtrl> phoneModuieCtrl;
  engine::Handle<engine::GameObject> Btn;
  engine::Handle<engine::Image> BtnSprite;
  engine::Handle<engine::Text> BtnText;
  engine::Handle<engine::Text> TitleText1;
  engine::Handle<engine::Text> TitleText2;
  int TagLeve1 = 10;
  int TagLeve2 = 20;
  int TagLeve3 = 50;
  int TagLeve4 = 100;
  int TagLeve5 = 300;
  int Leve = 0;

 private:
  // One more chance for a watched advertisement, also when the row went while it played.
  static void GrantWatched(MoreItem* row);
};
