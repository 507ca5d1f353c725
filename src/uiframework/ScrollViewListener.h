#pragma once
// The how-to-play pager: horizontal pages inside a scroll view. After a drag the list eases onto a
// page, leaning a little in the drag's direction so a short flick already turns the page; the page
// label and the help screen follow. The previous / next buttons only move the list.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "uiframework/CUIComponent.h"

class ScrollViewListener : public engine::UIBehaviour, public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
 public:
  float smooting = 0;
  float normalSpeed = 5;
  float highSpeed = 100;
  int pageCount = 1;  // children of listItem that make one page
  engine::Handle<engine::GameObject> listItem;
  engine::Handle<engine::ScrollView> sRect;
  float pageIndex = 0;  // index of the last page
  bool isDrag = false;
  std::vector<float> listPageValue{0.f};  // horizontal normalised position of each page
  float m_targetPos = 0;
  float nowindex = 0;
  float beginDragPos = 0;
  float endDragPos = 0;
  float sensitivity = 0.15f;
  engine::Handle<engine::Button> nextPage;
  engine::Handle<engine::Button> prePage;
  engine::Handle<engine::Text> pageNumber;
  int onePageCount = 10;
  // The how-to-play screen's controller (template), kept by its form-component base: the screen is
  // the game's, above this library, and the game's wiring hands in how it is told the page.
  engine::Handle<CUIComponent> descriptionUICtrl;
  static inline void (*showPosType)(CUIComponent& descriptionUICtrl, int page) = nullptr;

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void BtnLeftGo();
  void BtnRightGo();

 private:
  float Position() const;
  void ShowPageLabel(int index);
  void GoTo(int index);
  void HookButtons(bool add);
};
