#pragma once
// The dots under a paged view: one toggle per page, the current page's switched on, and the pages
// turning by themselves every few seconds while nobody drags them.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "uiframework/ScrollViewPage.h"

class ScrollViewPageBar : public engine::MonoBehaviour {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float playInterval = 3;
  engine::Handle<engine::RectTransform> tipsRoot;
  engine::Handle<engine::GameObject> tipsItemPfb;
  float playTimer = 0;
  engine::Handle<ScrollViewPage> page;
  std::vector<engine::Handle<engine::Toggle>> _useItems;
  std::vector<engine::Handle<engine::Toggle>> _unseItems;

  bool isPlaying() const { return isPlaying_; }
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void Play();
  void SetTipsCount(int count);
  void ClearItems();
  engine::Toggle* GetItem();
  void RemoveItem(engine::Toggle* item);
  void OnPageIndexChange(int idx);

 private:
  bool isPlaying_ = false;
};
