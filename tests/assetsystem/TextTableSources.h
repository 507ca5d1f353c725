#pragma once
// The two text tables read from their committed sources, so a check can also be pointed at a
// scratch copy: TM_TEXT_TABLES names a folder holding t_Language.txtpb and t_ParvenselLanguage.txtpb.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "assetsystem/TextKeys.h"
#include "engine/Utf16.h"
#include "tables.pb.h"

namespace texttables {

// The code points of a UTF-8 text (U+FFFD for a bad sequence).
inline std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out.push_back(engine::DecodeUtf8(s, i));
  return out;
}

inline std::string Folder() {
  const char* dir = std::getenv("TM_TEXT_TABLES");
  return dir && *dir ? std::string(dir) : std::string(TM_RESOURCES_DIR) + "/Data";
}

template <class List>
std::optional<List> Read(const std::string& file) {
  std::ifstream in(Folder() + "/" + file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  List list;
  if (!google::protobuf::TextFormat::ParseFromString(ss.str(), &list)) return std::nullopt;
  return list;
}

struct Tables {
  t_Language_List byKey;
  t_ParvenselLanguage_List byId;

  const t_Language* Row(int languageId) const {
    for (const auto& r : byKey.items())
      if (r.id() == languageId) return &r;
    return nullptr;
  }
  const t_ParvenselLanguage* IdRow(int id) const {
    for (const auto& r : byId.items())
      if (r.id() == id) return &r;
    return nullptr;
  }
};

inline std::optional<Tables> Load() {
  auto k = Read<t_Language_List>("t_Language.txtpb");
  auto i = Read<t_ParvenselLanguage_List>("t_ParvenselLanguage.txtpb");
  if (!k || !i) return std::nullopt;
  return Tables{*k, *i};
}

inline std::string Column(const google::protobuf::Message& row, const std::string& column) {
  const auto* field = row.GetDescriptor()->FindFieldByName(column);
  if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING) return {};
  return row.GetReflection()->GetString(row, field);
}

// The text of a key in a language, "" when the row or the key is missing.
inline std::string ByKey(const Tables& t, const TextKeys::Language& lang, std::string_view key) {
  const t_Language* row = t.Row(lang.languageId);
  return row ? Column(*row, std::string(key)) : std::string();
}

inline std::string ById(const Tables& t, const TextKeys::Language& lang, int id) {
  const t_ParvenselLanguage* row = t.IdRow(id);
  return row ? Column(*row, std::string(lang.column)) : std::string();
}

inline const TextKeys::Language& English() { return TextKeys::kLanguages[1]; }

}  // namespace texttables
