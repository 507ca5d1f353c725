/*
 * Shows how to drive a table view: hide the template, bind the item callback, then set the count.
 * InitItem creates a cell when handed an empty one and otherwise relabels the cell it gets.
 */
#include "uiframework/TableViewDemo.h"

#include <string>

#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<TableViewDemo>("TableViewDemo")
      .Field("table", &TableViewDemo::table)
      .Field("count", &TableViewDemo::count)
      .Field("itemPfb", &TableViewDemo::itemPfb);
});
}  // namespace

void TableViewDemo::OnStart() {
  Utility::SetActiveEx(itemPfb.get(), false);
  if (!table) return;
  // Bound before the count is set, so the callback is in place for any cell the table asks for
  // from then on.
  table->onInitItem += CUITableView::OnInitItem::D::Bind(this, &TableViewDemo::InitItem);
  table->SetItemCount(count);
}

void TableViewDemo::InitItem(std::shared_ptr<CTableCell>& cell, int index, int) {
  // An empty cell is filled through the reference, which hands the clone to the table; a filled
  // one keeps its object and changes only name and text.
  if (!cell) {
    if (!itemPfb || !table) return;
    engine::GameObject* clone = engine::Instantiate(*itemPfb, table->transform(), false);
    clone->SetActive(true);
    cell = std::make_shared<CTableCell>(index, dynamic_cast<engine::RectTransform*>(clone->transform()));
  }
  if (!cell->trans) return;
  engine::GameObject* go = cell->trans->gameObject();
  go->set_name("Item_" + std::to_string(index));
  if (engine::Transform* t = go->transform()->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->set_text(std::to_string(index));
}
