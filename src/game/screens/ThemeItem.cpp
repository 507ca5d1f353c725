#include "game/screens/ThemeItem.h"

#include <cstdint>
#include <string>

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Format.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "game/screens/ThemeItemLockOkUICtrl.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<ThemeItem>("ThemeItem"); });

// A level format of the text table; a row that lost its placeholder still shows its words.
std::string LevelFormat(int id, engine::Text* text, int level) {
  const std::string format = ResManager::GetTolvarinStringById(id, text, 1);
  return engine::TryFormat(format, level).value_or(format);
}
}  // namespace

void ThemeItem::Find() {
  ChooserEntry::Find();
  LevelText = screens::FindAs<engine::Text>(transform(), "weijiesuo/LevelText", EntryName());
}

void ThemeItem::AddListener() {
  if (BgBtn) UIEventListener::AddOnClickListener(BgBtn.get(), UIVoidPointerEvent::Bind(this, &ThemeItem::BgBtnOnclicke));
  EventDispatcher::AddMessageListener(KeyName::ThemeItemSelectedNumD,
                                      EventDispatcher::Listener::Bind(this, &ThemeItem::ThemeItemSelectedNumD));
}

void ThemeItem::Show() {
  TakePlace("themeItem_", kPicturePrefix);
  const auto& levels = PlayerDataManger::Instance().lockNeedLevelList;
  // An entry past the list stays locked for good rather than reading past it.
  lockNeedLeve = Index >= 1 && Index <= static_cast<int>(levels.size()) ? levels[static_cast<size_t>(Index - 1)] : INT32_MAX;
  if (LevelText) LevelText->set_text(LevelFormat(TextKeys::TextId::ThemeUnlockLevel, LevelText.get(), lockNeedLeve));
  ShowLocke();
  Notification none;
  ThemeItemSelectedNumD(none);
}

void ThemeItem::ShowLocke() {
  const int level = PlayerDataManger::Instance().GameLevel();
  unlock = level >= lockNeedLeve;
  if (weijiesuo) weijiesuo->SetActive(level < lockNeedLeve);
}

void ThemeItem::ThemeItemSelectedNumD(Notification&) {
  if (!xuanzhong) return;
  const int chosen = PlayerDataManger::Instance().ThemeItemSelectedNum();
  xuanzhong->SetActive(chosen == Index || (chosen == 0 && Index == 1));
}

void ThemeItem::BgBtnOnclicke(engine::PointerEventData&) {
  AudioManager::Instance().PlayTones(AudioTones::btn_click, 1, false);
  if (!unlock) {
    Log::Info("按钮被点击还没有解锁");
    ResManager::ToastShow(LevelFormat(TextKeys::TextId::ThemeLockedToast, nullptr, lockNeedLeve));
    return;
  }
  Log::Info("按钮被点击解锁了");
  CUIManager* ui = CUIManager::Instance();
  if (!ui || !ui->GetForm(UIFormName::Canvas_Play)) {
    UseSucces();
    return;
  }
  // During play a new theme restarts the level, so the player confirms it first.
  ui->OpenForm(UIFormName::Canvas_ThemeItemLockOkUI, false, true, false);
  if (ThemeItemLockOkUICtrl* dialog = ui->GetForm<ThemeItemLockOkUICtrl>(UIFormName::Canvas_ThemeItemLockOkUI))
    dialog->CallBack = [self = engine::Handle<ThemeItem>(this)] {
      if (self) self->UseSucces();
    };
}

void ThemeItem::UseSucces() {
  engine::Preferences::SetString(KeyName::LastSelectedTheme, KeyName::LastIsTheme);
  // With play open this restarts the level and closes the chooser, entries and all, before the
  // marks below are redrawn; the entries are only destroyed at the end of the frame.
  PlayerDataManger::Instance().set_ThemeItemSelectedNum(Index);
  EventDispatcher::Dispatch(KeyName::ThemeItemSelectedNumD, Notification());
}

void ThemeItem::RemoveListeners() {
  if (BgBtn) UIEventListener::RemoveOnClickListener(BgBtn.get(), UIVoidPointerEvent::Bind(this, &ThemeItem::BgBtnOnclicke));
  EventDispatcher::RemoveMessageListener(KeyName::ThemeItemSelectedNumD,
                                         EventDispatcher::Listener::Bind(this, &ThemeItem::ThemeItemSelectedNumD));
}
