#pragma once
// The scene and theme chooser: two tabs over two scrolling lists, 23 scenes bought with gold and
// 9 themes unlocked by level, made afresh from their entry templates each time it opens.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/templates/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/BaseUIForm.h"
#include "game/screens/SceneItem.h"
#include "game/screens/ThemeItem.h"

class SceneChangeUICtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> sceneBtn;
  engine::Handle<engine::GameObject> ThemeBtn;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> sceneBtnOn;
  engine::Handle<engine::GameObject> sceneBtnOff;
  engine::Handle<engine::GameObject> ThemeBtnOn;
  engine::Handle<engine::GameObject> ThemeBtnOff;
  engine::Handle<engine::GameObject> gantanhao;
  engine::Handle<engine::ScrollView> sceneView;
  engine::Handle<engine::ScrollView> themeView;
  std::shared_ptr<engine::Template> sceneItem;
  std::shared_ptr<engine::Template> themeItem;
  std::vector<engine::Handle<SceneItem>> SceneItemList;
  std::vector<engine::Handle<ThemeItem>> ThemeItemList;

  static constexpr int kSceneCount = 23;
  static constexpr int kThemeCount = 9;
  static constexpr const char* kSceneItemTemplate = "prefab/sceneItem";
  static constexpr const char* kThemeItemTemplate = "prefab/themeItem";

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();
  void SpwanSceneItem();
  void SpwanThemeItem();
  void ClenAllItem();

  void sceneBtnOnclicke(engine::PointerEventData& eventData);
  void ThemeBtnOnclicke(engine::PointerEventData& eventData);
  void CloseBtnOnclicke(engine::PointerEventData& eventData);

 private:
  void Hook(bool add);
  void SelectTab(bool scenes);
  // `count` copies of the template under the view's content, each set up by its entry's Init.
  template <class Entry>
  void Spwan(std::shared_ptr<engine::Template>& tpl, const char* path, engine::ScrollView* view, int count,
             std::vector<engine::Handle<Entry>>& list);
};
