#pragma once
// Hashes that key the text and template tables, file-extension and asset-path helpers, and the
// dotted path of a scene object. Texts count UTF-16 code units.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Utf16.h"

class StringExtension {
 public:
  static inline const std::string asset_str = "Assets/";

  // h = 31·h + code unit, wrapping in 32 bits; texts of 30 or more code units are logged.
  static int32_t JavaHashCode(std::string_view text);
  static int32_t JavaHashCode(std::u16string_view text);
  // The same hash with 'A'..'Z' folded to lower case (nothing else), and no log.
  static int32_t JavaHashCodeIgnoreCase(std::string_view text);
  static int32_t JavaHashCodeIgnoreCase(std::u16string_view text);

  static engine::NullableString RemoveExtension(const engine::NullableString& text);
  static engine::NullableString GetFileExtension(const std::string& text);
  static engine::NullableString GetFileExtensionUpper(const engine::NullableString& text);
  static engine::NullableString FullPathToAssetPath(const engine::NullableString& text);
  static engine::NullableString AssetPathToFullPath(const engine::NullableString& text);
  static std::string GetHierarchyName(const engine::Handle<engine::GameObject>& obj);
};
