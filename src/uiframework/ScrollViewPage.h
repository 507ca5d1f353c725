#pragma once
// A horizontal scroll view of pages that snaps: a swipe turns one page, a slow drag settles on the
// nearest page, and at rest the view closes in on its page a little every frame.
#include "engine/Delegate.h"
#include "engine/ui/ScrollView.h"

class ScrollViewPage : public engine::ScrollView {
 public:
  bool hasPrefabChild = false;
  bool canAbsorb = true;
  float closestHorizontalNormalPosition = 0;
  int m_index = 0;
  engine::MulticastDelegate<void(int)> onPageIndexChange;
  engine::Vector2 m_scrollDelta;
  float lastScrollTime = 0;

  int Index() const { return m_index; }
  void set_Index(int value);
  int GetCount() const;
  float CalcPerNormalPositionLength() const;
  bool IsDragging() const { return !canAbsorb; }

  void OnStart() override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnLateUpdate() override;
  void MoveToNext();
  void MoveToL();
  void MoveToIndex(int vIndex);

 private:
  void AimAt(int index);
};
