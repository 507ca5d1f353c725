#pragma once
// The data-table reader: each table file is decoded whole at the first lookup into it, then
// every lookup is one map lookup by row id. The text service asks for a text on every label it
// fills, so a built table is never read again by the same reader.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "tables.pb.h"

class XlsxData {
 public:
  static inline const std::string CONF_DIR = "Data/";

  // Gives the bytes of the built-in text resource at a path, or nothing when there is none.
  using ByteSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

  // Reads through the game's resource store.
  XlsxData();
  // Reads through another source; tests hand in their own files.
  explicit XlsxData(ByteSource source);

  // Rows stay owned by the reader; the pointers stay valid for the reader's life.
  const t_Language* GetLanguageTableById(int vId);
  const t_ParvenselLanguage* GetTolvarinTableById(int vId);
  const t_ExchangeRate* GetExchangeRateTableById(int vId);
  // Nothing ever fills this table, so every id gives nothing.
  const t_MyTestTable* GetMyTestTableById(int vId) const;

  void InitLanguageMapMap();
  void InitTolvarinMapMap();
  void ExchangeRateMapMap();
  void InitBookDetailsMap() {}

  // Reads the text resource at fileName and decodes it; nothing when it is missing or damaged.
  template <class T>
  std::optional<T> Deserialize(const std::string& fileName) {
    T value;
    if (!ReadAndDecode(fileName, value)) return std::nullopt;
    return value;
  }

  template <class T>
  static std::optional<T> Deserialize(const std::vector<uint8_t>& bytes) {
    T value;
    if (!Decode(bytes, value)) return std::nullopt;
    return value;
  }

  // Decodes bytes into msg; a failure writes "反序列化异常" and the reason to the console.
  static bool Decode(const std::vector<uint8_t>& bytes, google::protobuf::Message& msg);

 private:
  bool ReadAndDecode(const std::string& fileName, google::protobuf::Message& msg);
  template <class Row, class List>
  void Build(std::unique_ptr<std::map<int32_t, Row>>& map, const std::string& table);

  ByteSource source_;
  std::unique_ptr<std::map<int32_t, t_MyTestTable>> m_bookDetailsMap;
  std::unique_ptr<std::map<int32_t, t_Language>> m_LanguageMap;
  std::unique_ptr<std::map<int32_t, t_ExchangeRate>> m_ExchangeRateMap;
  std::unique_ptr<std::map<int32_t, t_ParvenselLanguage>> m_TolvarinMap;
  std::set<int32_t> missingTextIds_;  // text ids already reported missing
};

// The same decoding over a byte source, for TableMgr and tools.
std::optional<std::vector<uint8_t>> ReadTableResource(const std::string& path);
