#pragma once
// The plainer list: rows or columns only, the visible area taken from a mask rectangle and the
// scroll position from a separate holder, parked cells reused last-parked first.
#include "uiframework/CUIList.h"

class CUIListView : public CUIList {
 public:
  engine::Handle<engine::RectTransform> m_viewMask;
  engine::Handle<engine::RectTransform> m_pivot;

  using CUIList::SetCount;
  void SetCount(int amount, const std::optional<std::vector<engine::Vector2>>& sizes) override;

 protected:
  void SetUpContent() override;
  engine::RectTransform* ScrollPositionHolder() const override { return m_pivot.get(); }
  CUIListElement* TakeParkedElement() override;
  std::string ElementName() const override { return "cell"; }
  bool SupportsKind() const override { return false; }
  bool CentresGrids() const override { return false; }
  bool KeepsContentAtLeastView() const override { return false; }
  bool RecordsContentMoves() const override { return false; }
  bool SizesOnBothAxes() const override { return true; }
};
