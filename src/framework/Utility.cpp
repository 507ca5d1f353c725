// The object, byte, file and number half of Utility, with Utils and BitUtils.
#include "framework/Utility.h"



#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/crypto/Crypto.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/CFileManager.h"
#include "framework/StringHelper.h"

namespace fs = std::filesystem;

// ---- scene objects ---------------------------------------------------------------------------

void Utility::SetActiveEx(const engine::Handle<engine::GameObject>& obj, bool active) {
  engine::GameObject* go = obj.get();
  // SetActive is skipped when the object's own flag already has the wanted value, so repeated
  // calls cause no extra activation work. A missing object is ignored.
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void Utility::SetChildrenActive(const engine::Handle<engine::GameObject>& root, bool active) {
  engine::GameObject* go = root.get();
  if (!go) return;
  // Copied first: activation hooks may reparent children.
  std::vector<engine::Handle<engine::GameObject>> children;
  for (engine::Transform* t : go->transform()->children()) children.emplace_back(t->gameObject());
  for (auto& c : children) SetActiveEx(c, active);
}

engine::GameObject* Utility::FindChild(const engine::Handle<engine::GameObject>& parent, const std::string& path) {
  engine::GameObject* go = parent.get();
  // Missing objects and unmatched paths both give null here, so the caller needs only one test.
  if (!go || !go->transform()) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Walks the path one name at a time through direct children and returns the deepest object it
// reached. For "A/B/C" where B has no child C the result is B; null comes back only when the first
// name already has no match.
engine::GameObject* Utility::FindChildByName(const engine::Handle<engine::GameObject>& root, const std::string& path) {
  engine::GameObject* rootObj = root.checked();
  engine::Transform* current = rootObj->transform();
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    // For "A/B" the first round cuts out "A" and moves the start past the slash; the second finds
    // no slash and takes the rest, "B".
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::Transform* next = nullptr;
    for (engine::Transform* c : current->children())
      if (c->gameObject()->name() == name) {
        next = c;
        // Among siblings with the same name the first one wins, and the walk does not return to
        // try another.
        break;
      }
    if (!next) break;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current == rootObj->transform() ? nullptr : current->gameObject();
}

engine::GameObject* Utility::FindChildByName(const engine::Handle<engine::Component>& comp, const std::string& path) {
  return FindChildByName(engine::Handle<engine::GameObject>(comp.checked()->gameObject()), path);
}

engine::Vector3 Utility::GetGameObjectSize(const engine::Handle<engine::GameObject>& obj) {
  engine::GameObject* go = obj.checked();
  engine::Vector3 size{0, 0, 0};
  // Takes the largest extent on each axis separately, not the box around everything: sizes (2,1,1)
  // and (1,3,1) give (2,3,1), wherever the renderers stand. With no bounds at all the size stays
  // zero.
  auto widen = [&size](const engine::Renderer& r) {
    if (std::optional<engine::RendererBounds> b = engine::BoundsOf(r))
      size = {std::max(size.x, b->size.x), std::max(size.y, b->size.y), std::max(size.z, b->size.z)};
  };
  if (const engine::Renderer* own = go->GetComponent<engine::Renderer>()) widen(*own);
  // Meeting the object's own renderer a second time would do no harm, since a maximum does not
  // change when repeated.
  for (const engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) widen(*r);
  return size;
}

int Utility::TimeToFrame(float seconds) {
  // Rounds up, so the frames cover at least the time asked for: 0.05 s at a step of 0.02 s is 2.5
  // and becomes 3. FrameToTime then gives 0.06, so a round trip can lengthen a time.
  return static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime()));
}

float Utility::FrameToTime(int frames) { return engine::Time::fixedDeltaTime() * static_cast<float>(frames); }

void Utils::ResetRectTransform(engine::RectTransform* rt) {
  if (!rt) throw engine::NullReferenceError("ResetRectTransform on a missing rect transform");
  // Sets the anchored position where ResetTransform sets the local one; size, anchors and pivot
  // are not set here.
  rt->set_anchoredPosition3D({0, 0, 0});
  rt->set_localRotation(engine::Quaternion::identity());
  rt->set_localScale({1, 1, 1});
}

void Utils::ResetTransform(engine::Transform* t) {
  if (!t) throw engine::NullReferenceError("ResetTransform on a missing transform");
  t->set_localPosition({0, 0, 0});
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale({1, 1, 1});
}

void Utils::ClearAllChild(engine::Transform* t) {
  if (!t) throw engine::NullReferenceError("ClearAllChild on a missing transform");
  // Destruction is deferred to the end of the frame, so the indices stay valid meanwhile.
  int n = t->childCount();
  for (int i = 0; i < n; ++i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

float Utils::RangeToRange(float value, float orignalMin, float orignalMax, float targetMin, float targetMax) {
  // Maps 5 in 0..10 to 150 in 100..200. The result is not clamped, so 15 gives 250, and the two
  // original limits must differ because their difference is the divisor.
  float ratio = (targetMax - targetMin) / (orignalMax - orignalMin);
  return targetMin + (value - orignalMin) * ratio;
}

// ---- text and bytes --------------------------------------------------------------------------

namespace {
template <class B>
void CopyTextToBuffer(const std::string& text, std::span<B> buffer) {
  // Needed because the last byte is written whatever the text; an empty buffer has none.
  if (buffer.empty()) throw std::out_of_range("StringToByteArray: the buffer has no last byte");
  size_t n = std::min(text.size(), buffer.size());
  for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<B>(static_cast<uint8_t>(text[i]));
  // Cuts a text that fills the buffer: "abcd" in four bytes becomes "abc" and a zero. A shorter
  // text gets no zero directly after it, and the bytes between it and the last one keep their old
  // content.
  buffer[buffer.size() - 1] = 0;
}
}  // namespace

void Utility::StringToByteArray(const std::string& text, std::span<uint8_t> buffer) { CopyTextToBuffer(text, buffer); }
void Utility::StringToSByteArray(const std::string& text, std::span<int8_t> buffer) { CopyTextToBuffer(text, buffer); }

std::vector<int8_t> Utility::ByteArrToSByte(std::span<const uint8_t> bytes) {
  std::vector<int8_t> out(bytes.size());
  // The bit pattern is kept and only its reading changes: 200 becomes -56, and SByteArrToByte
  // turns it back into 200.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<int8_t>(bytes[i]);
  return out;
}

std::vector<uint8_t> Utility::SByteArrToByte(std::span<const int8_t> bytes) {
  std::vector<uint8_t> out(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return out;
}

engine::NullableString Utility::UTF8Convert(const std::optional<std::vector<uint8_t>>& bytes) {
  return StringHelper::UTF8BytesToString(bytes);
}

engine::NullableString Utility::UTF8Convert(const std::optional<std::vector<int8_t>>& bytes, int /*length*/) {
  // Absent input stays absent, so it can be told apart from an empty array.
  if (!bytes) return std::nullopt;
  return StringHelper::UTF8BytesToString(SByteArrToByte(*bytes));
}

std::vector<uint8_t> Utility::BytesConvert(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '\0') --end;
  // Only zeros at the end are dropped; one between other bytes is kept.
  return std::vector<uint8_t>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end));
}

// ---- files and hashes ------------------------------------------------------------------------

std::optional<std::vector<uint8_t>> Utility::ReadFile(const std::string& path) {
  // A missing file gives no value, while one that exists but cannot be opened or fully read
  // throws. An empty file gives an empty vector.
  if (!CFileManager::IsFileExist(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  uint32_t len = static_cast<uint32_t>(fs::file_size(path));
  std::vector<uint8_t> bytes(len);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(len));
  // Catches a file that became shorter between the size query and the read, which would otherwise
  // leave zeros at the end of the result.
  if (in.gcount() != static_cast<std::streamsize>(len)) throw std::runtime_error("short read of " + path);
  return bytes;
}

bool Utility::WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  // Callers get failure as false and not as an exception, so the cause is lost unless they look
  // for it themselves.
  try {
    CFileManager::WriteViaTemporary(path, bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Utility::ClearDirectory(const std::string& path, bool deleteDirSelf) {
  for (const fs::directory_entry& e : fs::directory_iterator(path)) {
    if (e.is_directory()) {
      // A sub-folder is cleared only if it has a file directly inside. One that is empty, or holds
      // nothing but folders, is left alone with its contents.
      bool hasFile = false;
      for (const fs::directory_entry& inner : fs::directory_iterator(e.path()))
        if (!inner.is_directory()) {
          hasFile = true;
          break;
        }
      if (hasFile) ClearDirectory(e.path().string(), true);
    } else {
      fs::perms p = fs::status(e.path()).permissions();
      // Some platforms refuse to delete a read-only file, so write permission is added first.
      if ((p & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
      fs::remove(e.path());
    }
  }
  // A skipped sub-folder still sits here, so removing the folder then fails and says so.
  if (deleteDirSelf) fs::remove(path);
}

std::string Utility::CreateMD5Hash(std::string_view text, MD5_STRING_CASE strCase) {
  std::string ascii;
  // Each UTF-16 unit outside ASCII is hashed as '?', so one character beyond the basic plane
  // counts as two. For such text the result differs from an MD5 of its UTF-8 bytes; plain ASCII is
  // unaffected.
  for (char16_t c : engine::ToUtf16(text)) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  return engine::crypto::Hex(engine::crypto::Md5(engine::crypto::ToBytes(ascii)), strCase == MD5_STRING_CASE::UPPER);
}

// ---- types by name ---------------------------------------------------------------------------

std::optional<std::string> Utility::GetType(const engine::NullableString& typeName) {
  // Returns the registered name, not the caller's text; an absent, empty or unregistered name
  // gives no value.
  if (!typeName || typeName->empty()) return std::nullopt;
  const engine::ComponentType* t = engine::TypeRegistry::Get().Find(*typeName);
  if (!t) return std::nullopt;
  return t->name;
}

namespace {
// Copying outside any tree: references keep pointing where they pointed.
class IdentityContext : public engine::FieldContext {
 public:
  engine::GameObject* ResolvePath(const std::string& path) override {
    throw engine::TemplateError("no tree to resolve '" + path + "' in");
  }
  std::shared_ptr<void> LoadResource(std::type_index, const std::string& path) override {
    throw engine::TemplateError("no resource loading while copying: '" + path + "'");
  }
  [[noreturn]] void MissingComponent(const std::string& path, std::type_index) override {
    throw engine::TemplateError("missing component at '" + path + "'");
  }
  engine::GameObject* MapObject(engine::GameObject* src) override { return src; }
  engine::Component* MapComponent(engine::Component* src) override { return src; }
};
}  // namespace

// Creates a new component of the same registered type and copies it field by field. A null source
// or an unregistered type gives null, and the caller owns the result.
std::unique_ptr<engine::Component> Utility::DeepCopyByReflection(const engine::Component* obj) {
  if (!obj) return nullptr;
  const engine::ComponentType* t = engine::TypeRegistry::Get().FindFor(*obj);
  if (!t) return nullptr;
  std::unique_ptr<engine::Component> copy = t->create();
  IdentityContext ctx;
  // Only fields listed in the registry are copied; anything else keeps the value that create()
  // gave it.
  for (const engine::FieldInfo& f : t->fields) f.copy(*obj, *copy, ctx);
  return copy;
}

// ---- binary object round trip ---------------------------------------------------------------

std::vector<uint8_t> Utility::JsonToBytes(const nlohmann::json& j) {
  try {
    // The bytes carry no length and no closing zero. JSON text escapes control characters, so no
    // zero byte appears inside it and BytesToJson can use one as the end mark.
    const std::string text = j.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // A text that is not UTF-8 cannot be written.
    throw engine::JsonError(std::string("the object cannot be written: ") + e.what());
  }
}

nlohmann::json Utility::BytesToJson(std::span<const uint8_t> bytes) {
  size_t used = 0;
  while (used < bytes.size() && bytes[used] != 0) ++used;
  // Counts the bytes before the first zero, so a large zero-padded buffer is accepted when its
  // text is short enough. A text of exactly the limit passes.
  if (used > kMaxObjectBytes)
    throw engine::JsonError("object bytes: " + std::to_string(used) + " bytes is more than the " +
                            std::to_string(kMaxObjectBytes) + " an object may take");
  return engine::ParseJson(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used)));
}

// ---- numbers and device ----------------------------------------------------------------------

float Utility::Divide(uint32_t a, uint32_t b) {
  return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b);
}

float Utility::Divide(int32_t a, uint32_t b) {
  // The signed overload keeps negative values: -1 over 2 gives -0.5, where an unsigned conversion
  // would first turn -1 into 4294967295.
  return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b);
}

std::string Utility::NumToRomamNum(int value) {
  // Only 1..99 has a numeral here; other values give an empty text. The loop below takes the
  // largest fitting part again and again, so arabic must run from large to small with its numeral
  // at the same index in roman.
  if (value <= 0 || value >= 100) return "";
  std::string out;
  for (int i = 0; i < 8; ++i)
    while (value >= arabic[i]) {
      out += roman[i];
      value -= arabic[i];
    }
  return out;
}

bool Utility::IsValidPlayer(uint64_t id, int32_t worldId) { return id != 0 && worldId > 0; }

// The integer division groups worlds by thousands: 1001 and 1999 match, 2000 belongs to the next
// group.
bool Utility::IsSamePlatform(uint32_t worldId1, uint32_t worldId2) { return worldId1 / 1000 == worldId2 / 1000; }

namespace {
// Reads one number from the first line and divides it by 1000, dropping the rest: "1804800" gives
// 1804. Zero stands for a file that cannot be opened or does not hold a plain number.
int ReadKHzAsMHz(const std::string& path) {
  std::ifstream in(path);
  if (!in) return 0;
  std::string text;
  std::getline(in, text);
  try {
    size_t used = 0;
    // Throws on an empty line or a number too large for the type; the handler below turns both
    // into 0.
    long long khz = std::stoll(text, &used);
    // stoll stops at the first character it cannot use, so this test rejects text such as "1800x"
    // while allowing blanks at the end.
    if (text.find_first_not_of(" \t\r\n", used) != std::string::npos) return 0;
    return static_cast<int>(khz / 1000);
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

// Linux reports these frequencies in kHz, and a device without the file yields 0.
int Utility::GetCpuCurrentClock() { return ReadKHzAsMHz(cpuFrequencyFolder + "/scaling_cur_freq"); }
int Utility::GetCpuMaxClock() { return ReadKHzAsMHz(cpuFrequencyFolder + "/cpuinfo_max_freq"); }
int Utility::GetCpuMinClock() { return ReadKHzAsMHz(cpuFrequencyFolder + "/cpuinfo_min_freq"); }

// ---- bit masks -------------------------------------------------------------------------------

int32_t BitUtils::GetInt32Mask(int32_t x, int32_t y) {
  // Puts x above the low 15 bits that hold y: 3 and 5 give 98304 + 5 = 98309. y must lie in
  // 0..32767, as it is not masked and higher bits would mix into x. Shifting as unsigned avoids
  // signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(y) | (static_cast<uint32_t>(x) << 15));
}

void BitUtils::PaseBit32Mask(int32_t value, int32_t& x, int32_t& y) {
  // The right shift keeps the sign, so a negative x comes back negative: 98309 splits into 3 and 5
  // again. With 17 bits left for it, x survives the round trip within -65536..65535.
  x = value >> 15;
  y = value & 0x7FFF;
}
