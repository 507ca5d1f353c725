// Data tables: the same bytes as every table file, then a look-up in each table.
#include "FuzzSupport.h"
#include "assetsystem/XlsxData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::vector<uint8_t> bytes = fuzzsupport::Bytes(data, size);
  XlsxData tables([&](const std::string&) -> std::optional<std::vector<uint8_t>> { return bytes; });
  for (int id : {0, 1, 2, -1}) {
    if (const auto* row = tables.GetLanguageTableById(id)) (void)row->ByteSizeLong();
    if (const auto* row = tables.GetTolvarinTableById(id)) (void)row->ByteSizeLong();
    if (const auto* row = tables.GetExchangeRateTableById(id)) (void)row->ByteSizeLong();
  }
  return 0;
}
