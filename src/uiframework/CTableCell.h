#pragma once
// One cell of a table view: the item it shows and its rectangle. A parked cell is moved far out
// of the view rather than switched off, which costs nothing when it is taken again.
#include "engine/Object.h"
#include "engine/RectTransform.h"

class CTableCell {
 public:
  int index = 0;
  engine::Handle<engine::RectTransform> trans;

  CTableCell(int idx, engine::RectTransform* rect) : index(idx), trans(rect) {}
  void Active() {}
  void Deactive() {
    if (trans) trans->set_anchoredPosition({10000, 10000});
  }
};
