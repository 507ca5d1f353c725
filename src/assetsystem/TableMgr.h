#pragma once
// A second table reader for tools run from a folder of exported tables: it reads the plain files
// named after the tables ("t_Language", ...) in the working folder instead of the resource store,
// with the same decoding and the same console lines as XlsxData.
#include <optional>
#include <string>

#include <google/protobuf/repeated_field.h>

#include "assetsystem/XlsxData.h"

class TableMgr {
 public:
  template <class Row>
  using Rows = google::protobuf::RepeatedPtrField<Row>;

  // The rows of each table, read at the first ask and kept; nullptr while the file cannot be read
  // or decoded (asked again, it is read again).
  const Rows<t_ExchangeRate>* ExchangeRate();
  const Rows<t_Language>* Language();
  const Rows<t_ParvenselLanguage>* ParvenselLanguage();

  // Reads the plain file at fileName and decodes it; nothing when it is missing, too large or damaged.
  template <class T>
  std::optional<T> Deserialize(const std::string& fileName) {
    return reader_.Deserialize<T>(fileName);
  }

  // Table files are small; a larger file is not a table.
  static constexpr size_t kMaxTableBytes = 16u << 20;

 private:
  static std::optional<std::vector<uint8_t>> ReadPlainFile(const std::string& path);
  template <class List>
  const auto* Load(std::optional<List>& kept, const std::string& name) {
    if (!kept) kept = Deserialize<List>(name);
    return kept ? &kept->items() : nullptr;
  }

  XlsxData reader_{ReadPlainFile};
  std::optional<t_ExchangeRate_List> m_ExchangeRate;
  std::optional<t_Language_List> m_Language;
  std::optional<t_ParvenselLanguage_List> m_ParvenselLanguage;
};
