/*
 * Registers the component with its two text fields, makes one method callable by name, and creates
 * the table reader on start.
 */
#include "assetsystem/TableTest.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<TableTest>("TableTest").Field("Text1", &TableTest::Text1).Field("Text2", &TableTest::Text2);
});
}  // namespace

TableTest::TableTest() { RegisterMethod("IndextTextLoad", [this] { IndextTextLoad(); }); }

void TableTest::OnStart() { xlsdata = std::make_unique<XlsxData>(); }
