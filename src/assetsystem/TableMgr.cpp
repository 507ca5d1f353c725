/*
 * Supplies table bytes from plain files on disk. The XlsxData reader is built with ReadPlainFile
 * as its source, and each getter goes through Load, which decodes its table once and keeps it.
 */
#include "assetsystem/TableMgr.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Debug.h"

std::optional<std::vector<uint8_t>> TableMgr::ReadPlainFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before the size is compared, because a failed file_size returns the largest possible
  // value.
  if (ec) return std::nullopt;
  if (size > kMaxTableBytes) {
    engine::Debug::LogError(path + ": " + std::to_string(size) + " bytes is too large for a table file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // Fails both for a file that did not open and for one that ends early.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

const TableMgr::Rows<t_ExchangeRate>* TableMgr::ExchangeRate() { return Load(m_ExchangeRate, "t_ExchangeRate"); }

const TableMgr::Rows<t_Language>* TableMgr::Language() { return Load(m_Language, "t_Language"); }

const TableMgr::Rows<t_ParvenselLanguage>* TableMgr::ParvenselLanguage() {
  return Load(m_ParvenselLanguage, "t_ParvenselLanguage");
}
