#pragma once
// The game's grab-bag of static helpers. One half is the time model and the name checks: instants
// are UTC seconds and every calendar decision is taken on the fixed zone UTC+8, whatever zone the
// device is in. The other half works on scene objects, byte arrays of text, files and numbers.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Utf16.h"
#include "engine/json/JsonRecord.h"
#include "framework/DateTime.h"

class Utility {
 public:
  // ---- time model -------------------------------------------------------------------------
  static constexpr int64_t UTC_OFFSET_LOCAL = 28800;
  static constexpr int64_t UTCTICK_PER_SECONDS = 10000000;
  static inline uint32_t s_daySecond = 86400;
  static inline const uint64_t _DW[5] = {10000000000ULL, 100000000ULL, 1000000ULL, 10000ULL, 100ULL};

  enum class enDTFormate { FULL = 0, DATE = 1, TIME = 2 };
  enum class NameResult { Vaild = 0, Null = 1, OutOfLength = 2, InVaildChar = 3 };

  // 1970-01-01 00:00:00.
  static DateTime Epoch() { return DateTime(DateTime::UnixEpochTicks); }

  static DateTime ToUtcTime(int64_t utcSeconds);
  static DateTime ToUtcTime2Local(int64_t utcSeconds);
  static DateTime ToUtcTime2Local(int64_t utcSeconds, double milliseconds);
  static uint32_t ToUtcSeconds(const DateTime& localTime);
  static std::string GetUtcToLocalTimeStringFormat(uint64_t utcSeconds, std::string_view pattern);
  // "yyyyMMddHHmmss" on the UTC+8 wall clock; throws on a short, non-digit or impossible text.
  static uint32_t GetLocalTimeFormattedStrToUtc(const std::string& text);
  static uint32_t GetNewDayDeltaSec(int32_t now);
  static bool IsSameDay(int64_t s1, int64_t s2);
  static bool IsSameWeek(const DateTime& start, const DateTime& end);
  static bool IsSameWeek(int64_t s1, int64_t s2);
  static int64_t GetZeroBaseSecond(int64_t s);
  static int32_t Hours2Second(int32_t hours);
  static int32_t Minutes2Seconds(int32_t minutes);
  // The text service's lookup (key, arguments), handed in by the asset system when it is linked.
  static inline std::string (*gameText)(const std::string& key, const std::vector<std::string>& args) = nullptr;
  static std::string GetTimeBeforString(int64_t before, int64_t now);
  static DateTime ULongToDateTime(uint64_t packed);
  static DateTime StringToDateTime(const std::string& text, const DateTime& defaultValue);
  static uint32_t GetSecondsFromHourMinuteSecond(uint32_t hhmmss);
  static DateTime SecondsToDateTime(int year, int month, int day, int32_t secondsInDay);
  static std::string SecondsToTimeText(uint32_t seconds);
  static std::string SecondsToTimeTextAuto(int32_t seconds);
  static std::string DateTimeFormatString(const DateTime& t, enDTFormate fm);
  static std::string GetTimeSpanFormatString(int32_t seconds);
  static bool IsOverOneDay(int32_t seconds);

  // ---- name and text checks (code units) -------------------------------------------------
  static inline const int32_t CHINESE_CHAR_START = 0x4E00;
  static inline const int32_t CHINESE_CHAR_END = 0x9FFF;
  static inline const char16_t s_ban_chars[3] = {u'\n', u'\r', u' '};
  static inline const int32_t MIN_EN_NAME_LEN = 1;
  static inline const int32_t MAX_EN_NAME_LEN = 12;

  static bool IsBanChar(char16_t c);
  static bool HasBanCharInString(const engine::NullableString& text);
  static bool IsChineseChar(char16_t c);
  static bool IsSpecialChar(char16_t c);
  static bool IsValidText(std::string_view text);
  static bool IsQuanjiaoChar(std::u16string_view text);
  static bool IsQuanjiaoChar(std::string_view text) { return text.size() > 1; }
  static int32_t GetByteCount(std::string_view text);
  static bool IsNullOrEmpty(const engine::NullableString& text);
  static NameResult CheckRoleName(const engine::NullableString& name);

  // ---- scene objects ----------------------------------------------------------------------
  static constexpr uint32_t CODE_VERSION_LEN = 20;
  static constexpr uint32_t RES_VERSION_LEN = 10;
  static inline const int arabic[8] = {90, 50, 40, 10, 9, 5, 4, 1};
  static inline const char* const roman[8] = {"XC", "L", "XL", "X", "IX", "V", "IV", "I"};

  enum class MD5_STRING_CASE { UPPER = 0, LOWER = 1 };

  static void SetActiveEx(const engine::Handle<engine::GameObject>& obj, bool active);
  static void SetChildrenActive(const engine::Handle<engine::GameObject>& root, bool active);
  static engine::GameObject* FindChild(const engine::Handle<engine::GameObject>& parent, const std::string& path);
  static engine::GameObject* FindChildSafe(const engine::Handle<engine::GameObject>& parent, const std::string& path) {
    return FindChild(parent, path);
  }
  static engine::GameObject* FindChildByName(const engine::Handle<engine::GameObject>& root, const std::string& path);
  static engine::GameObject* FindChildByName(const engine::Handle<engine::Component>& comp, const std::string& path);
  template <class T>
  static T* GetComponetInChild(const engine::Handle<engine::GameObject>& parent, const std::string& path) {
    engine::GameObject* child = FindChild(parent, path);
    return child ? child->GetComponent<T>() : nullptr;
  }
  // The component-wise largest world box size among the renderers of the object and everything
  // below it, hidden ones included (kinds without a box count as none); (0, 0, 0) when there is none.
  // A missing or destroyed object throws engine::NullReferenceError.
  static engine::Vector3 GetGameObjectSize(const engine::Handle<engine::GameObject>& obj);
  static int TimeToFrame(float seconds);
  static float FrameToTime(int frames);

  // ---- text and bytes ---------------------------------------------------------------------
  // Copies what fits, then zeroes the buffer's last byte; an empty buffer has no last byte and throws.
  static void StringToByteArray(const std::string& text, std::span<uint8_t> buffer);
  static void StringToSByteArray(const std::string& text, std::span<int8_t> buffer);
  static std::vector<int8_t> ByteArrToSByte(std::span<const uint8_t> bytes);
  static std::vector<uint8_t> SByteArrToByte(std::span<const int8_t> bytes);
  static std::string UTF8Convert(const std::string& text) { return text; }
  static engine::NullableString UTF8Convert(const std::optional<std::vector<uint8_t>>& bytes);
  static engine::NullableString UTF8Convert(const std::optional<std::vector<int8_t>>& bytes, int length);
  static std::vector<uint8_t> BytesConvert(const std::string& text);

  // ---- files and hashes -------------------------------------------------------------------
  // Failures other than a missing file propagate (std::filesystem_error / std::runtime_error).
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
  // Written beside the file and renamed over it, so a failed write keeps the old content.
  static bool WriteFile(const std::string& path, std::span<const uint8_t> bytes);
  static void ClearDirectory(const std::string& path, bool deleteDirSelf);
  static std::string CreateMD5Hash(std::string_view text, MD5_STRING_CASE strCase);

  // ---- types by name, over the component types the game registers ----------------------------
  // The registered name of a component type, or none.
  static std::optional<std::string> GetType(const engine::NullableString& typeName);
  // A new, unattached component of the same registered type with every registered field copied;
  // none for a type the registry does not know.
  static std::unique_ptr<engine::Component> DeepCopyByReflection(const engine::Component* obj);

  // ---- binary object round trip ------------------------------------------------------------
  // Over the JSON form of a record (its to_json / from_json), written as UTF-8 JSON text. Reading
  // takes the bytes up to the first zero byte, so a buffer with unused zeros after the data reads
  // the same; damaged or over-large bytes, and a record that does not fit, throw engine::JsonError.
  static constexpr size_t kMaxObjectBytes = 16u << 20;
  template <class T>
  static std::vector<uint8_t> ObjectToBytes(const T& obj) {
    return JsonToBytes(nlohmann::json(obj));
  }
  template <class T>
  static T BytesToObject(std::span<const uint8_t> bytes) {
    nlohmann::json j = BytesToJson(bytes);
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw engine::JsonError(std::string("the bytes do not hold this kind of object: ") + e.what());
    }
  }
  // A copy made by writing the object out and reading it back; none for none.
  template <class T>
  static std::optional<T> DeepCopyBySerialization(const T* obj) {
    if (!obj) return std::nullopt;
    return BytesToObject<T>(ObjectToBytes(*obj));
  }

  // ---- numbers and device -----------------------------------------------------------------
  static float Divide(uint32_t a, uint32_t b);
  static float Divide(int32_t a, uint32_t b);
  static std::string NumToRomamNum(int value);
  static bool IsValidPlayer(uint64_t id, int32_t worldId);
  static bool IsSamePlatform(uint32_t worldId1, uint32_t worldId2);
  // The first CPU's clocks in MHz from the kernel's frequency files; 0 where a file is missing or
  // unreadable (many virtual machines have none).
  static inline std::string cpuFrequencyFolder = "/sys/devices/system/cpu/cpu0/cpufreq";
  static int GetCpuCurrentClock();
  static int GetCpuMaxClock();
  static int GetCpuMinClock();
  static void VibrateHelper() {}

 private:
  static std::vector<uint8_t> JsonToBytes(const nlohmann::json& j);
  static nlohmann::json BytesToJson(std::span<const uint8_t> bytes);
};

class Utils {
 public:
  template <class T>
  static T* AddMissingComponent(engine::GameObject* obj) {
    if (!obj) throw engine::NullReferenceError("AddMissingComponent on a missing object");
    return obj->GetOrAddComponent<T>();
  }
  template <class T>
  static T* AddMissingComponent(const engine::Handle<engine::GameObject>& obj) {
    return AddMissingComponent<T>(obj.checked());
  }
  static void ResetRectTransform(engine::RectTransform* rt);
  static void ResetTransform(engine::Transform* t);
  static void ClearAllChild(engine::Transform* t);
  static float RangeToRange(float value, float orignalMin, float orignalMax, float targetMin, float targetMax);
};

class BitUtils {
 public:
  static int32_t GetInt32Mask(int32_t x, int32_t y);
  static void PaseBit32Mask(int32_t value, int32_t& x, int32_t& y);
};

class VantaEngineObjectExtention {
 public:
  template <class T>
  static bool IsNull(const engine::Handle<T>& obj) {
    return !obj.alive();
  }
};
