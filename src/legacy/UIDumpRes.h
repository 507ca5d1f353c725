#pragma once
// The resource-dump form: lists every loaded object of a chosen kind whose name matches a regular
// expression, with its memory size, and totals them; it can also list shaders by size.
#include <array>
#include <optional>
#include <regex>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "uiframework/CTableCell.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/CUITableView.h"

class UIDumpRes : public CUIComponent {
 public:
  struct CData {
    std::string strTitle;
    std::string strResPath;
    std::shared_ptr<void> obj;
  };
  // Larger first; among equal sizes the one inserted later comes first.
  struct SizeCmp {
    static int Compare(int x, int y) { return x == y ? 1 : y - x; }
  };
  struct TestAttribute {
    std::string name;
  };
  // The kinds the selector offers, for entries 0 to 11: kind = entry + 1.
  static const std::array<const char*, 12>& KindNames();

  void OnCreate() override;
  void OnDestroy() override;

  virtual void OnSearchClick();
  void OnSearchResCommon(int kind);
  virtual void OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum);
  virtual void DumpShader();
  virtual void Clear();
  engine::GameObject* CreateButton(const std::string& text, std::function<void()> action);
  void ShowTexture2DSeer(std::shared_ptr<engine::Sprite> sprite);
  void HidTexture2DSeer();
  void OnSelect() {}
  void DumpAb() {}
  void DumpAsset() {}
  void DumpAtlasAB() {}
  void DumpAtlasAsset() {}
  void DumpTexture2D() {}

  engine::Handle<engine::Dropdown> searchType;
  engine::Handle<engine::GameObject> btnClose, btnSearch;
  engine::Handle<engine::InputField> inFilterRegex;
  engine::Handle<engine::Image> imgSeer;
  engine::Handle<CUITableView> uiSearchResultTableView;
  engine::Handle<engine::GameObject> prefabButton;
  std::vector<CData> data;
  std::map<const void*, std::shared_ptr<engine::Sprite>> m_sptDict;
  std::vector<std::function<void(int)>> onSearchResFuncList;
  engine::ScreenOrientation m_currentOrientation = engine::ScreenOrientation::Portrait;
  std::deque<engine::Handle<engine::GameObject>> mObjPool;
  std::vector<engine::Handle<engine::GameObject>> mObjList;

 protected:
  // Compiles the filter; false (with a message in the placeholder) for a pattern that is not one.
  bool Filter(std::optional<std::regex>& out);
  void ShowTotals(size_t count, uint64_t bytes);
  void Wire(bool changeOrientation);
  void Unwire(bool restoreOrientation);
  void ListShaders();
  // Hides the buttons in use and queues them for reuse.
  void ParkButtons();
  bool orientationChanged_ = false;
};

// A reduced copy that names no form path: its search runs whatever was set last.
class UIDumpAB : public UIDumpRes {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  void OnSearchClick() override;
  void DumpShader() override;
  void Clear() override;
  void OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum) override;

  std::function<void()> onSearchFunc;
};
