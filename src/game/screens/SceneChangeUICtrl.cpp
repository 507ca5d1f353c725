/*
 * Builds both lists of entries when the chooser opens, shows one of them at a time and takes them
 * apart on closing. The two lists go through the same Spwan routine and are filled up front, so
 * switching tabs merely toggles what is visible. The widgets have to be found before Show, because
 * the entries are placed under the content of the scroll views. Loaded templates are kept in
 * members, while the entry lists are emptied on each close.
 */
#include "game/screens/SceneChangeUICtrl.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/SceneAndTheme.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<SceneChangeUICtrl>("SceneChangeUICtrl"); });

constexpr const char* kName = "SceneChangeUICtrl";

// A missing parent gives an empty handle, which SetActive later skips, so an absent tab button
// does not stop the rest of the screen.
engine::Handle<engine::GameObject> Child(const engine::Handle<engine::GameObject>& parent, const char* path) {
  return parent ? screens::FindAs<engine::GameObject>(parent->transform(), path, kName) : engine::Handle<engine::GameObject>();
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// A scroll view is switched through the object that owns it; this overload lets SelectTab treat
// buttons and views alike.
void SetActive(const engine::Handle<engine::ScrollView>& view, bool on) {
  if (view) view->gameObject()->SetActive(on);
}
}  // namespace

void SceneChangeUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void SceneChangeUICtrl::Find() {
  engine::Transform* root = transform();
  sceneBtn = screens::FindAs<engine::GameObject>(root, "Bg/sceneBtn", kName);
  ThemeBtn = screens::FindAs<engine::GameObject>(root, "Bg/ThemeBtn", kName);
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  sceneBtnOn = Child(sceneBtn, "on");
  sceneBtnOff = Child(sceneBtn, "off");
  ThemeBtnOn = Child(ThemeBtn, "on");
  ThemeBtnOff = Child(ThemeBtn, "off");
  gantanhao = screens::FindAs<engine::GameObject>(root, "Bg/ThemeBtn/haoRoot", kName);
  SetActive(gantanhao, false);
  sceneView = screens::FindAs<engine::ScrollView>(root, "Bg/sceneView", kName);
  themeView = screens::FindAs<engine::ScrollView>(root, "Bg/themeView", kName);
}

// Adding and removing share one list, so the two cannot drift apart when a button is added.
void SceneChangeUICtrl::Hook(bool add) {
  auto hook = [add](const engine::Handle<engine::GameObject>& go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go.get(), fn);
    else UIEventListener::RemoveOnClickListener(go.get(), fn);
  };
  hook(sceneBtn, UIVoidPointerEvent::Bind(this, &SceneChangeUICtrl::sceneBtnOnclicke));
  hook(ThemeBtn, UIVoidPointerEvent::Bind(this, &SceneChangeUICtrl::ThemeBtnOnclicke));
  hook(CloseBtn, UIVoidPointerEvent::Bind(this, &SceneChangeUICtrl::CloseBtnOnclicke));
}

void SceneChangeUICtrl::AddListener() { Hook(true); }

void SceneChangeUICtrl::Show() {
  // Each opening starts on the scene tab, whichever tab was showing before.
  SelectTab(true);
  SpwanSceneItem();
  SpwanThemeItem();
  SetActive(gantanhao, SceneAndTheme::Instance().HadNewThemeLocke());
}

// With `scenes` true, sceneBtnOn, ThemeBtnOff and sceneView show and the other three hide; with
// false it is the reverse. The two lists are therefore not visible together.
void SceneChangeUICtrl::SelectTab(bool scenes) {
  SetActive(sceneBtnOn, scenes);
  SetActive(sceneBtnOff, !scenes);
  SetActive(ThemeBtnOn, !scenes);
  SetActive(ThemeBtnOff, scenes);
  SetActive(sceneView, scenes);
  SetActive(themeView, !scenes);
}

// Serves any entry type that has an Init. A failure part of the way through ends the filling and
// keeps the entries made so far, so a list can end up shorter than `count`.
template <class Entry>
void SceneChangeUICtrl::Spwan(std::shared_ptr<engine::Template>& tpl, const char* path, engine::ScrollView* view, int count,
                              std::vector<engine::Handle<Entry>>& list) {
  // `tpl` refers to the member, so a loaded template is reused at the next opening and a failed
  // load is tried again.
  if (!tpl) tpl = engine::Template::Load(path);
  engine::Transform* content = view ? view->content() : nullptr;
  if (!tpl || !content) {
    LOG::Error(std::string(kName) + ": 无法生成列表 " + path, false);
    return;
  }
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(*tpl, content, true);
    if (!copy) return;
    copy->SetActive(true);
    // Position and scale are set outright, so the copy does not keep values from the template or
    // from being put under its new parent.
    copy->transform()->set_localPosition({0, 0, 0});
    copy->transform()->set_localScale({1, 1, 1});
    Entry* entry = copy->GetComponent<Entry>();
    if (!entry) {
      LOG::Error(std::string(kName) + ": " + path + " 缺少组件", false);
      // Without its component the copy would stay behind as a dead row. The loop ends too, since
      // further copies would come from the same template.
      engine::Object::Destroy(copy);
      return;
    }
    // The entry takes its number from its place: it is the last child while it sets itself up.
    entry->Init();
    // Entries are kept as handles, so one that has been destroyed in the meantime can be told
    // apart when the lists are cleaned.
    list.emplace_back(entry);
  }
}

void SceneChangeUICtrl::SpwanSceneItem() { Spwan(sceneItem, kSceneItemTemplate, sceneView.get(), kSceneCount, SceneItemList); }

void SceneChangeUICtrl::SpwanThemeItem() { Spwan(themeItem, kThemeItemTemplate, themeView.get(), kThemeCount, ThemeItemList); }

void SceneChangeUICtrl::sceneBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  SelectTab(true);
}

void SceneChangeUICtrl::ThemeBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  SelectTab(false);
  // The stored mark is cleared before the message goes out, so listeners that check again, as the
  // home and pause screens do, find the new value in place.
  engine::Preferences::SetInt(SceneAndTheme::ThemeLockeLevelHadOpen, 0);
  SetActive(gantanhao, false);
  EventDispatcher::Dispatch(KeyName::ChackNewThemeLocke, Notification());
}

void SceneChangeUICtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  CUIManager* ui = CUIManager::Instance();
  if (!ui) return;
  // From here on only the local manager pointer is used and none of this screen's members, so the
  // close may take effect at any point.
  ui->CloseForm(UIFormName::Canvas_SceneChangeUI);
  // A scene chosen during play shows at once.
  if (PlayCtrl* play = ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play)) play->ShowBg();
}

void SceneChangeUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
  ClenAllItem();
}

void SceneChangeUICtrl::ClenAllItem() {
  for (auto& item : SceneItemList)
    if (item) item->Clean();
  for (auto& item : ThemeItemList)
    if (item) item->Clean();
  // Without this, the next opening would append another 23 scenes and 9 themes to the old handles.
  SceneItemList.clear();
  ThemeItemList.clear();
}
