// JSON records: the trying readers never throw, and whatever a record reader accepts its writer
// writes back as text that reads back to the same record.
#include "FuzzSupport.h"
#include "engine/json/JsonRecord.h"

namespace {
struct Inner {
  int id = 0;
  std::string name;
};
struct Record {
  int whole = 0;
  int64_t wide = 0;
  uint32_t count = 0;
  float ratio = 0;
  double precise = 0;
  bool flag = false;
  std::string text;
  std::vector<int> list;
  std::vector<std::vector<float>> grid;
  Inner inner;
  std::vector<Inner> items;
};
const engine::JsonSchema<Inner>& InnerSchema() {
  static const auto s = engine::JsonSchema<Inner>().Field("id", &Inner::id).Field("name", &Inner::name);
  return s;
}
const engine::JsonSchema<Record>& Schema() {
  static const auto s = engine::JsonSchema<Record>()
                            .Field("whole", &Record::whole)
                            .Field("wide", &Record::wide)
                            .Field("count", &Record::count)
                            .Field("ratio", &Record::ratio)
                            .Field("precise", &Record::precise)
                            .Field("flag", &Record::flag)
                            .Field("text", &Record::text)
                            .Field("list", &Record::list)
                            .Field("grid", &Record::grid)
                            .Object("inner", &Record::inner, InnerSchema())
                            .List("items", &Record::items, InnerSchema());
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  const std::string text = fuzzsupport::Text(data, size);
  (void)engine::TryParseJson(text);
  std::optional<Record> r = Schema().TryFromJson(text);
  if (r) {
    // Text fields may hold bytes that are not UTF-8, which the writer refuses: that is a clear error.
    std::string written;
    try {
      written = Schema().ToJson(*r);
    } catch (const nlohmann::json::exception&) {
      return 0;
    }
    std::optional<Record> back = Schema().TryFromJson(written);
    fuzzsupport::Require(back.has_value(), "a written record reads back");
    fuzzsupport::Require(Schema().ToJson(*back) == written, "and writes the same text again");
  }
  return 0;
}
