#include "assetsystem/t_BookDetailsArrays.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/TypeNames.h"
#include "engine/json/JsonRecord.h"

namespace {

// The table's JSON cells read as the rest of the game reads JSON: a failure logs the type asked
// for and the text, then why, and gives nothing.
template <class T>
void Refuse(const std::string& text, const std::string& why) {
  Log::Error("解析json错误:type=" + FullTypeName<T>() + ",json=" + text);
  Log::Error(why);
}

template <class T>
std::optional<nlohmann::json> ParseCell(const std::string& text) {
  std::string why;
  std::optional<nlohmann::json> parsed = engine::TryParseJson(text, &why);
  if (!parsed) Refuse<T>(text, why);
  return parsed;
}

}  // namespace

const std::optional<std::vector<std::string>>& t_BookDetailsArrays::ChapterDiscriptionArray() {
  if (chapterDiscriptionArray_) return chapterDiscriptionArray_;
  std::string text = row_.chapterdiscription();
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
  row_.set_chapterdiscription(text);
  using List = std::vector<std::string>;
  std::optional<nlohmann::json> parsed = ParseCell<List>(text);
  if (!parsed) return chapterDiscriptionArray_;
  try {
    chapterDiscriptionArray_ = parsed->get<List>();
  } catch (const nlohmann::json::exception& e) {
    Refuse<List>(text, e.what());
  }
  return chapterDiscriptionArray_;
}

const std::optional<std::vector<int32_t>>& t_BookDetailsArrays::ChapterDivisionArray() {
  if (chapterDivisionArray_) return chapterDivisionArray_;
  using List = std::vector<int32_t>;
  const std::string& text = row_.chapterdivision();
  std::optional<nlohmann::json> parsed = ParseCell<List>(text);
  if (!parsed) return chapterDivisionArray_;
  if (!parsed->is_array()) {
    Refuse<List>(text, std::string("a list was expected, not ") + parsed->type_name());
    return chapterDivisionArray_;
  }
  List out;
  for (const nlohmann::json& e : *parsed) {
    // The records' one number rule: a whole number that fits, never one cut down or wrapped.
    const std::optional<int32_t> n = engine::NumberAs<int32_t>(e);
    if (!n) {
      Refuse<List>(text, "element " + std::to_string(out.size()) + " (" + e.dump() + ") is not a 32-bit whole number");
      return chapterDivisionArray_;
    }
    out.push_back(*n);
  }
  chapterDivisionArray_ = std::move(out);
  return chapterDivisionArray_;
}
