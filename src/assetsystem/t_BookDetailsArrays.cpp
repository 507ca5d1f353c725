#include "assetsystem/t_BookDetailsArrays.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/LOG.h"
#include "framework/TypeNames.h"
#include "rewards/JsonHelper.h"

const std::optional<std::vector<std::string>>& t_BookDetailsArrays::ChapterDiscriptionArray() {
  if (chapterDiscriptionArray_) return chapterDiscriptionArray_;
  std::string text = row_.chapterdiscription();
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
  row_.set_chapterdiscription(text);
  chapterDiscriptionArray_ = JsonHelper::JsonToObject<std::vector<std::string>>(text);
  return chapterDiscriptionArray_;
}

const std::optional<std::vector<int32_t>>& t_BookDetailsArrays::ChapterDivisionArray() {
  if (chapterDivisionArray_) return chapterDivisionArray_;
  const std::string& text = row_.chapterdivision();
  std::optional<nlohmann::json> parsed = JsonHelper::JsonToObject<nlohmann::json>(text);
  if (!parsed) return chapterDivisionArray_;
  // Read through the JSON value so that no number is cut down or wrapped into one the text did not say.
  auto refuse = [&text](const std::string& why) {
    Log::Error("解析json错误:type=" + FullTypeName<std::vector<int32_t>>() + ",json=" + text);
    Log::Error(why);
  };
  if (!parsed->is_array()) {
    refuse(std::string("a list was expected, not ") + parsed->type_name());
    return chapterDivisionArray_;
  }
  std::vector<int32_t> out;
  for (const nlohmann::json& e : *parsed) {
    bool fits = e.is_number_unsigned() ? e.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                : e.is_number_integer() ? e.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                              e.get<int64_t>() <= std::numeric_limits<int32_t>::max()
                                        : false;
    if (!fits) {
      refuse("element " + std::to_string(out.size()) + " (" + e.dump() + ") is not a 32-bit whole number");
      return chapterDivisionArray_;
    }
    out.push_back(static_cast<int32_t>(e.get<int64_t>()));
  }
  chapterDivisionArray_ = std::move(out);
  return chapterDivisionArray_;
}
