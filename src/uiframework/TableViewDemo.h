#pragma once
// A sample that fills a table view with numbered items from an item template.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "uiframework/CUITableView.h"

class TableViewDemo : public engine::MonoBehaviour {
 public:
  engine::Handle<CUITableView> table;
  int count = 0;
  engine::Handle<engine::GameObject> itemPfb;

  void OnStart() override;

 private:
  void InitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum);
};
