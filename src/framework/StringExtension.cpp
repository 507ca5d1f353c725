/*
 * Computes text hashes, takes file names apart, converts between full and asset paths, and names
 * scene objects by their place in the hierarchy. Text passed as UTF-8 is converted to UTF-16
 * before hashing, so both overloads of a hash give the same result for the same text. The helpers
 * that take a nullable text answer null with null.
 */
#include "framework/StringExtension.h"

#include <unicode/uchar.h>

#include <stdexcept>
#include <vector>

#include "engine/Application.h"
#include "engine/Transform.h"
#include "framework/LOG.h"

namespace {

template <bool Fold>
int32_t Hash31(std::u16string_view text) {
  // Unsigned, because the sum is meant to wrap and signed overflow would be undefined. "ab" gives
  // 31 * 97 + 98 = 3105.
  uint32_t h = 0;
  for (char16_t c : text) {
    uint32_t u = c;
    // Adding 32 turns 'A' (65) into 'a' (97), so "AB" also gives 3105 when folded.
    if (Fold && u >= 'A' && u <= 'Z') u += 32;
    h = 31u * h + u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace

int32_t StringExtension::JavaHashCode(std::u16string_view text) {
  // Table keys this long are a sign of a wrong key being hashed; worth a line, not a refusal.
  if (text.size() >= 30) LOG::Error("字符串长度超出范围:" + engine::ToUtf8(text), true);
  return Hash31<false>(text);
}

int32_t StringExtension::JavaHashCode(std::string_view text) { return JavaHashCode(engine::ToUtf16(text)); }

int32_t StringExtension::JavaHashCodeIgnoreCase(std::u16string_view text) { return Hash31<true>(text); }

int32_t StringExtension::JavaHashCodeIgnoreCase(std::string_view text) {
  return Hash31<true>(engine::ToUtf16(text));
}

engine::NullableString StringExtension::RemoveExtension(const engine::NullableString& text) {
  if (!text) return std::nullopt;
  // The last dot decides: "a.tar.gz" becomes "a.tar". A text without a dot comes back unchanged.
  size_t at = text->rfind('.');
  return at == std::string::npos ? *text : text->substr(0, at);
}

engine::NullableString StringExtension::GetFileExtension(const std::string& text) {
  size_t at = text.rfind('.');
  if (at == std::string::npos) return std::nullopt;
  // A text that ends in a dot gives an empty extension, which differs from the null for no dot at
  // all.
  return text.substr(at + 1);
}

engine::NullableString StringExtension::GetFileExtensionUpper(const engine::NullableString& text) {
  if (!text) return std::nullopt;
  engine::NullableString ext = GetFileExtension(*text);
  if (!ext) return std::nullopt;
  std::string out;
  // Decoding moves pos on by one code point. Each is mapped to exactly one other, so a letter
  // whose capital form needs two, such as "ß", stays as it is.
  for (size_t pos = 0; pos < ext->size();) engine::AppendUtf8(out, static_cast<char32_t>(u_toupper(
                                                                       static_cast<UChar32>(engine::DecodeUtf8(*ext, pos)))));
  return out;
}

engine::NullableString StringExtension::FullPathToAssetPath(const engine::NullableString& text) {
  if (!text) return std::nullopt;
  std::u16string u = engine::ToUtf16(*text);
  // The 1 stands for the separator after the data folder. With "C:/Game/Assets" (14 units) 15 are
  // skipped, and "C:/Game/Assets/UI\a.png" becomes "Assets/UI/a.png". Only the length is used, so
  // the caller must pass a path inside that folder.
  size_t skip = engine::Utf16Length(engine::Application::dataPath) + 1;
  if (skip > u.size()) throw std::out_of_range("FullPathToAssetPath: \"" + *text + "\" is shorter than the data folder");
  std::string rest = engine::ToUtf8(std::u16string_view(u).substr(skip));
  for (char& c : rest)
    if (c == '\\') c = '/';
  return asset_str + rest;
}

engine::NullableString StringExtension::AssetPathToFullPath(const engine::NullableString& text) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (!text || text->rfind(asset_str, 0) != 0) return std::nullopt;
  return engine::Application::dataPath + "/" + text->substr(asset_str.size());
}

std::string StringExtension::GetHierarchyName(const engine::Handle<engine::GameObject>& obj) {
  engine::GameObject* go = obj.get();
  if (!go) return "<null>";
  std::vector<const std::string*> names;
  // Walks from the object up to its root, so the names are collected in reverse and read backwards
  // below. The pointers refer to the objects' own names.
  for (engine::Transform* t = go->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
  std::string out;
  // The root comes first, as in "Root.Panel.Button".
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : ".") + **it;
  return out;
}
