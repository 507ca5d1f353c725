#include "assetsystem/XlsxData.h"

#include <chrono>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>

#include "assetsystem/TextKeys.h"
#include "engine/Debug.h"
#include "engine/resources/ResourceStore.h"

namespace {

// The decoder reports its reasons (bad UTF-8 in a text column, for one) through its own log;
// while a table decodes they are collected for our error line instead of going to stderr.
std::string* g_decoderMessages = nullptr;

void CollectDecoderMessage(google::protobuf::LogLevel, const char*, int, const std::string& message) {
  if (g_decoderMessages) {
    if (!g_decoderMessages->empty()) *g_decoderMessages += "; ";
    *g_decoderMessages += message;
  }
}

// The decoder files a known column that arrives with the wrong wire type among the unknown
// fields and carries on; a spreadsheet export that wrote such a column is damaged, so it is
// looked for here. Gives the first offending "message.field" or "".
std::string FindWireTypeMismatch(const google::protobuf::Message& msg) {
  const auto* desc = msg.GetDescriptor();
  const auto* refl = msg.GetReflection();
  const auto& unknown = refl->GetUnknownFields(msg);
  for (int i = 0; i < unknown.field_count(); ++i) {
    const auto* field = desc->FindFieldByNumber(unknown.field(i).number());
    if (field) return desc->name() + "." + field->name() + " (field " + std::to_string(field->number()) + ")";
  }
  for (int f = 0; f < desc->field_count(); ++f) {
    const auto* field = desc->field(f);
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      for (int k = 0; k < refl->FieldSize(msg, field); ++k) {
        std::string bad = FindWireTypeMismatch(refl->GetRepeatedMessage(msg, field, k));
        if (!bad.empty()) return bad;
      }
    } else if (refl->HasField(msg, field)) {
      std::string bad = FindWireTypeMismatch(refl->GetMessage(msg, field));
      if (!bad.empty()) return bad;
    }
  }
  return "";
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadTableResource(const std::string& path) {
  auto bytes = engine::ResourceStore::Get().LoadBytes(path);
  if (!bytes) return std::nullopt;
  return *bytes;
}

XlsxData::XlsxData() : source_(ReadTableResource) {}

XlsxData::XlsxData(ByteSource source) : source_(std::move(source)) {
  if (!source_) source_ = ReadTableResource;
}

bool XlsxData::Decode(const std::vector<uint8_t>& bytes, google::protobuf::Message& msg) {
  std::string reasons;
  g_decoderMessages = &reasons;
  auto* previous = google::protobuf::SetLogHandler(CollectDecoderMessage);
  bool ok = msg.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  google::protobuf::SetLogHandler(previous);
  g_decoderMessages = nullptr;

  std::string why;
  if (!ok) {
    why = "cannot decode " + msg.GetDescriptor()->name() + " from " + std::to_string(bytes.size()) + " bytes";
    if (!reasons.empty()) why += ": " + reasons;
  } else if (std::string bad = FindWireTypeMismatch(msg); !bad.empty()) {
    why = "wrong wire type for " + bad;
  }
  if (why.empty()) return true;
  msg.Clear();
  engine::Debug::LogError("反序列化异常" + why);
  return false;
}

bool XlsxData::ReadAndDecode(const std::string& fileName, google::protobuf::Message& msg) {
  auto start = std::chrono::steady_clock::now();
  auto bytes = source_(fileName);
  if (!bytes) {
    engine::Debug::Log("空资源路径txt：" + fileName);
    return false;
  }
  bool ok = Decode(*bytes, msg);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::string e = std::to_string(ms);
  engine::Debug::Log("pb解析耗时:" + e + "ms 读取耗时:" + e + "ms");
  return ok;
}

template <class Row, class List>
void XlsxData::Build(std::unique_ptr<std::map<int32_t, Row>>& map, const std::string& table) {
  if (map) return;
  // The map goes in before the read: a table that fails to read stays empty for this reader
  // instead of being read again on every text shown.
  map = std::make_unique<std::map<int32_t, Row>>();
  auto list = Deserialize<List>(CONF_DIR + table);
  if (!list) return;
  auto* rows = list->mutable_items();
  if (rows->empty()) {
    // Every text or rate looked up in it would come out blank: say why once.
    engine::Debug::LogError(CONF_DIR + table + ": the table has no rows; everything looked up in it is empty");
    return;
  }
  for (int i = 0; i < rows->size(); ++i) {
    Row& row = (*rows)[i];
    int32_t id = row.id();
    if (map->count(id)) {
      engine::Debug::LogWarning(CONF_DIR + table + ": id " + std::to_string(id) + " again in row " +
                                std::to_string(i + 1) + "; the first row with this id is kept");
      continue;
    }
    map->emplace(id, std::move(row));
  }
}

void XlsxData::InitLanguageMapMap() {
  if (m_LanguageMap) return;
  Build<t_Language, t_Language_List>(m_LanguageMap, "t_Language");
  // A table cut off between two rows still decodes: name the languages it lost.
  if (m_LanguageMap->empty()) return;
  std::string lost;
  for (const auto& l : TextKeys::kLanguages)
    if (!m_LanguageMap->count(l.languageId))
      lost += (lost.empty() ? "" : ", ") + std::string(l.name) + " (" + std::to_string(l.languageId) + ")";
  if (!lost.empty())
    engine::Debug::LogError(CONF_DIR + "t_Language: no row for " + lost + "; the texts of these languages are empty");
}

void XlsxData::InitTolvarinMapMap() {
  Build<t_ParvenselLanguage, t_ParvenselLanguage_List>(m_TolvarinMap, "t_ParvenselLanguage");
}

void XlsxData::ExchangeRateMapMap() {
  Build<t_ExchangeRate, t_ExchangeRate_List>(m_ExchangeRateMap, "t_ExchangeRate");
}

namespace {
template <class Row>
const Row* Find(const std::unique_ptr<std::map<int32_t, Row>>& map, int id) {
  if (!map) return nullptr;
  auto it = map->find(id);
  return it == map->end() ? nullptr : &it->second;
}
}  // namespace

const t_Language* XlsxData::GetLanguageTableById(int vId) {
  InitLanguageMapMap();
  return Find(m_LanguageMap, vId);
}

const t_ParvenselLanguage* XlsxData::GetTolvarinTableById(int vId) {
  InitTolvarinMapMap();
  const t_ParvenselLanguage* row = Find(m_TolvarinMap, vId);
  // A shown text without its row (a cut-off or older table) is blank on screen: say so once.
  if (!row && !m_TolvarinMap->empty() && missingTextIds_.insert(vId).second)
    engine::Debug::LogError(CONF_DIR + "t_ParvenselLanguage: no row for text id " + std::to_string(vId) +
                            "; the text is empty");
  return row;
}

const t_ExchangeRate* XlsxData::GetExchangeRateTableById(int vId) {
  ExchangeRateMapMap();
  return Find(m_ExchangeRateMap, vId);
}

const t_MyTestTable* XlsxData::GetMyTestTableById(int vId) const {
  return Find(m_bookDetailsMap, vId);
}
