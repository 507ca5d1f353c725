/*
 * Checks the general helpers: scene objects and child lookup, copies of components, byte and text
 * conversion, number helpers, CPU clock files, MD5 and file access. The scene tests run on the
 * engine fixture and step a frame wherever destruction has to take effect. The file tests work in
 * a scratch folder that is deleted afterwards. Some tests change state of the whole process, such
 * as the frequency folder or the file size limit, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/Utility.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// A component type of our own, registered the way the game's types are.
class Gauge : public engine::MonoBehaviour {
 public:
  int level = 0;
  std::string label;
  engine::Handle<engine::GameObject> target;
};
// Set up during static initialization, ahead of the test bodies. Lookup goes by the registered
// text, which differs from the class name, and copying works on the fields listed here.
engine::TypeRegistration gaugeReg([](engine::TypeRegistry& r) {
  r.Register<Gauge>("UtilityTestGauge")
      .Field("level", &Gauge::level)
      .Field("label", &Gauge::label)
      .Field("target", &Gauge::target);
});

class UtilitySceneTest : public testsupport::EngineTest {};

TEST_F(UtilitySceneTest, SetActiveExChangesOnlyLiveObjectsWithAnotherFlag) {
  auto* go = engine::GameObject::Create("Thing");
  Utility::SetActiveEx(go, false);
  EXPECT_FALSE(go->activeSelf());
  // Setting the flag the object already has must leave it as it is.
  Utility::SetActiveEx(go, false);
  EXPECT_FALSE(go->activeSelf());
  Utility::SetActiveEx(go, true);
  EXPECT_TRUE(go->activeSelf());

  engine::Handle<engine::GameObject> gone(go);
  engine::Object::Destroy(go);
  Frames(1);
  // A destroyed object and a null are ignored silently, so callers need no check of their own.
  EXPECT_NO_THROW(Utility::SetActiveEx(gone, false));
  EXPECT_NO_THROW(Utility::SetActiveEx(nullptr, true));

  auto* root = engine::GameObject::Create("Root");
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* grand = engine::GameObject::Create("G");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(root->transform());
  grand->transform()->SetParent(a->transform());
  Utility::SetChildrenActive(root, false);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // activeSelf is the object's own flag, so it stays true although the parent is now inactive.
  EXPECT_TRUE(grand->activeSelf()) << "only direct children";
}

// The two lookups differ when a path matches only in part. For "A/B" without a B, FindChildByName
// returns A, while FindChild and FindChildSafe return null. A caller of the first cannot take a
// result as proof that the full path exists.
TEST_F(UtilitySceneTest, ChildLookupsTable) {
  auto* root = engine::GameObject::Create("Root");
  auto* a = engine::GameObject::Create("A");
  auto* c = engine::GameObject::Create("C");
  a->transform()->SetParent(root->transform());
  c->transform()->SetParent(a->transform());
  struct Row {
    const char* path;
    engine::GameObject* byName;
    engine::GameObject* find;
  };
  const Row rows[] = {
      {"A", a, a},     {"A/C", c, c},      {"A/B", a, nullptr},  // the deepest match so far
      {"B", nullptr, nullptr}, {"", nullptr, nullptr}, {"A/C/D", c, nullptr},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Utility::FindChildByName(root, r.path), r.byName) << r.path;
    // The empty path is tried on FindChildByName alone.
    if (std::string(r.path) != "") {
      EXPECT_EQ(Utility::FindChild(root, r.path), r.find) << r.path;
      EXPECT_EQ(Utility::FindChildSafe(root, r.path), r.find) << r.path;
    }
  }
  // The overload for components starts the search from the component's own object.
  EXPECT_EQ(Utility::FindChildByName(engine::Handle<engine::Component>(root->transform()), "A/C"), c);
  EXPECT_EQ(Utility::FindChild(nullptr, "A"), nullptr);
  auto* gauge = c->AddComponent<Gauge>();
  EXPECT_EQ(Utility::GetComponetInChild<Gauge>(root, "A/C"), gauge);
  // A exists but carries no Gauge, and Z below does not exist; both give null.
  EXPECT_EQ(Utility::GetComponetInChild<Gauge>(root, "A"), nullptr);
  EXPECT_EQ(Utility::GetComponetInChild<Gauge>(root, "Z"), nullptr);
}

TEST_F(UtilitySceneTest, ComponentAndTransformHelpers) {
  auto* go = engine::GameObject::Create("Holder");
  Gauge* g = Utils::AddMissingComponent<Gauge>(go);
  // The second call finds the component from the first and returns it, so repeated calls do not
  // pile up copies.
  EXPECT_EQ(Utils::AddMissingComponent<Gauge>(go), g);
  EXPECT_EQ(go->GetComponents<Gauge>().size(), 1u);
  // Unlike SetActiveEx, this helper throws on an empty handle, as it has no component to return.
  EXPECT_THROW(Utils::AddMissingComponent<Gauge>(engine::Handle<engine::GameObject>()), engine::NullReferenceError);

  go->transform()->set_localPosition({1, 2, 3});
  go->transform()->set_localScale({2, 2, 2});
  go->transform()->set_localEulerAngles({0, 0, 45});
  Utils::ResetTransform(go->transform());
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(go->transform()->localRotation(), engine::Quaternion::identity());

  // The flag asks for a UI object, whose transform is a RectTransform; the cast below depends on
  // it.
  auto* ui = engine::GameObject::Create("Ui", true);
  auto* rt = dynamic_cast<engine::RectTransform*>(ui->transform());
  ASSERT_NE(rt, nullptr);
  rt->set_anchoredPosition3D({5, 6, 7});
  rt->set_localScale({3, 3, 3});
  Utils::ResetRectTransform(rt);
  EXPECT_EQ(rt->anchoredPosition3D(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(rt->localScale(), engine::Vector3(1, 1, 1));

  // Handles can still be asked about an object after its destruction, which raw pointers would not
  // allow.
  std::vector<engine::Handle<engine::GameObject>> kids;
  for (int i = 0; i < 3; ++i) {
    auto* k = engine::GameObject::Create("K" + std::to_string(i));
    k->transform()->SetParent(go->transform());
    kids.emplace_back(k);
  }
  Utils::ClearAllChild(go->transform());
  EXPECT_EQ(go->transform()->childCount(), 3) << "destruction waits for the end of the frame";
  // The children leave the parent only once the frame has run. Code that clears and refills a
  // parent within one frame sees old and new children together.
  Frames(1);
  EXPECT_EQ(go->transform()->childCount(), 0);
  for (auto& k : kids) EXPECT_TRUE(VantaEngineObjectExtention::IsNull(k));
  EXPECT_FALSE(VantaEngineObjectExtention::IsNull(engine::Handle<engine::GameObject>(go)));
}

TEST_F(UtilitySceneTest, TypesByNameAndCopiesOverRegisteredFields) {
  // The result is the registered name itself; unknown, empty and missing names all give nullopt.
  EXPECT_EQ(Utility::GetType(engine::NullableString("UtilityTestGauge")), "UtilityTestGauge");
  EXPECT_EQ(Utility::GetType(engine::NullableString("NoSuchType")), std::nullopt);
  EXPECT_EQ(Utility::GetType(engine::NullableString("")), std::nullopt);
  EXPECT_EQ(Utility::GetType(std::nullopt), std::nullopt);

  auto* go = engine::GameObject::Create("Src");
  auto* other = engine::GameObject::Create("Other");
  auto* g = go->AddComponent<Gauge>();
  g->level = 7;
  g->label = "fuel";
  g->target = other;
  // The caller owns the copy. It belongs to no game object, and its target handle still points to
  // the same object as the source, since handles are copied and not followed.
  std::unique_ptr<engine::Component> copy = Utility::DeepCopyByReflection(g);
  auto* cg = dynamic_cast<Gauge*>(copy.get());
  ASSERT_NE(cg, nullptr);
  EXPECT_NE(cg, g);
  EXPECT_EQ(cg->level, 7);
  EXPECT_EQ(cg->label, "fuel");
  EXPECT_EQ(cg->target.get(), other);
  EXPECT_EQ(cg->gameObject(), nullptr);
  EXPECT_EQ(Utility::DeepCopyByReflection(nullptr), nullptr);
  // Transforms are not registered types.
  EXPECT_EQ(Utility::DeepCopyByReflection(go->transform()), nullptr);
}

// Frames are rounded up: 0.1 s at 0.02 s per frame is 5, and 0.101 s, which is 5.05 frames,
// becomes 6. A wait turned into frames is thus never shorter than asked.
TEST_F(UtilitySceneTest, FramesAndTimeOnTheFixedStep) {
  engine::Time::setFixedDeltaTime(0.02f);
  EXPECT_EQ(Utility::TimeToFrame(0.1f), 5);
  EXPECT_EQ(Utility::TimeToFrame(0.101f), 6);
  EXPECT_EQ(Utility::TimeToFrame(0.f), 0);
  EXPECT_FLOAT_EQ(Utility::FrameToTime(50), 1.0f);
}

TEST(UtilityBytes, TextIntoBuffersAndBack) {
  std::vector<uint8_t> buf(6, 0xAA);
  Utility::StringToByteArray("abcdefgh", buf);
  // At most size - 1 bytes are copied and the last byte is set to zero, so a long text is cut
  // without notice.
  EXPECT_EQ(buf, (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 0}));
  std::vector<uint8_t> roomy(6, 0xAA);
  Utility::StringToByteArray("ab", roomy);
  // The zero goes into the last byte, not behind the text. The bytes between keep their old
  // content, so a buffer should be cleared first if it will be read up to the first zero.
  EXPECT_EQ(roomy, (std::vector<uint8_t>{'a', 'b', 0xAA, 0xAA, 0xAA, 0}));
  std::vector<int8_t> sbuf(4, 5);
  Utility::StringToSByteArray("\xC3\xA9", sbuf);  // é
  EXPECT_EQ(sbuf, (std::vector<int8_t>{-61, -87, 5, 0}));
  std::vector<uint8_t> none;
  // An empty buffer has no last byte for the zero, so the call throws.
  EXPECT_THROW(Utility::StringToByteArray("a", none), std::out_of_range);

  std::vector<uint8_t> raw = {0, 0x7F, 0x80, 0xFF};
  // The bit patterns stay the same and only the reading changes: 0x80 becomes -128 and 0xFF
  // becomes -1.
  EXPECT_EQ(Utility::ByteArrToSByte(raw), (std::vector<int8_t>{0, 127, -128, -1}));
  EXPECT_EQ(Utility::SByteArrToByte(Utility::ByteArrToSByte(raw)), raw);

  EXPECT_EQ(Utility::UTF8Convert(std::string("same")), "same");
  EXPECT_EQ(Utility::UTF8Convert(std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{'h', 'i', 0})),
            engine::NullableString("hi"));
  EXPECT_EQ(Utility::UTF8Convert(std::optional<std::vector<uint8_t>>()), std::nullopt);
  // The three signed values are the bytes E4 B8 AD, the UTF-8 form of 中.
  EXPECT_EQ(Utility::UTF8Convert(std::optional<std::vector<int8_t>>(std::vector<int8_t>{-28, -72, -83}), 1),
            engine::NullableString("中"));
  EXPECT_EQ(Utility::BytesConvert(std::string("ab\0\0", 4)), (std::vector<uint8_t>{'a', 'b'}));
}

// Numbers without a Roman form here, such as 0, 100 and -3, give an empty string and no error.
TEST(UtilityNumbers, NumberHelpersTable) {
  struct Roman {
    int v;
    const char* text;
  };
  for (const Roman& r : {Roman{4, "IV"}, Roman{9, "IX"}, Roman{14, "XIV"}, Roman{49, "XLIX"}, Roman{90, "XC"},
                         Roman{99, "XCIX"}, Roman{1, "I"}, Roman{0, ""}, Roman{100, ""}, Roman{-3, ""}})
    EXPECT_EQ(Utility::NumToRomamNum(r.v), r.text) << r.v;

  EXPECT_FLOAT_EQ(Utility::Divide(1u, 4u), 0.25f);
  // Division by zero is defined as 0 in both overloads, so callers get neither infinity nor an
  // exception.
  EXPECT_FLOAT_EQ(Utility::Divide(7u, 0u), 0.f);
  EXPECT_FLOAT_EQ(Utility::Divide(-3, 2u), -1.5f);
  EXPECT_FLOAT_EQ(Utility::Divide(-3, 0u), 0.f);

  // 1999 and 1000 lie in the same thousand and match, while 2000 begins the next.
  EXPECT_TRUE(Utility::IsSamePlatform(1999, 1000));
  EXPECT_FALSE(Utility::IsSamePlatform(1999, 2000));
  EXPECT_TRUE(Utility::IsValidPlayer(5, 1));
  // Both numbers have to be non-zero.
  EXPECT_FALSE(Utility::IsValidPlayer(0, 1));
  EXPECT_FALSE(Utility::IsValidPlayer(5, 0));

  // 5 lies halfway between 0 and 10, so the result lies halfway between 100 and 200.
  EXPECT_FLOAT_EQ(Utils::RangeToRange(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(Utils::RangeToRange(-5, 0, 10, 0, 1), -0.5f);  // not clamped
  // A source range of zero width divides by zero; the result is not a finite number, and callers
  // have to rule that case out.
  EXPECT_TRUE(std::isinf(Utils::RangeToRange(1, 3, 3, 0, 1)) || std::isnan(Utils::RangeToRange(1, 3, 3, 0, 1)));

  // The mask holds x above the low 15 bits and y in them, so y may run from 0 to 32767. A larger y
  // would spill into x. The value -1 checks that the sign of x comes back.
  for (int32_t x : {0, 1, 77, 65535, -1}) {
    for (int32_t y : {0, 1, 12345, 32767}) {
      // Start values that no pair uses, so an output left unwritten would show.
      int32_t bx = 99, by = 99;
      BitUtils::PaseBit32Mask(BitUtils::GetInt32Mask(x, y), bx, by);
      EXPECT_EQ(bx, x) << x << "," << y;
      EXPECT_EQ(by, y) << x << "," << y;
    }
  }
  EXPECT_EQ(BitUtils::GetInt32Mask(1, 2), (1 << 15) | 2);
  // Shifts past bit 31 wrap instead of overflowing.
  EXPECT_EQ(BitUtils::GetInt32Mask(0x20000, 0), 0);
}

TEST(UtilityNumbers, CpuClocksReadTheKernelFrequencyFilesInMegahertz) {
  const std::filesystem::path dir = testsupport::ScratchDir("tm-cpufreq-");
  std::filesystem::create_directories(dir);
  const std::string saved = Utility::cpuFrequencyFolder;
  // The folder is a global setting, pointed at made-up files here and restored at the end.
  Utility::cpuFrequencyFolder = dir.string();
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("cpuinfo_max_freq", "3600000\n");
  write("cpuinfo_min_freq", "800000 kHz\n");  // trailing words: not a number file
  write("scaling_cur_freq", "abc\n");
  // The file gives kHz, so 3600000 becomes 3600 MHz; the line break after the number does no harm.
  EXPECT_EQ(Utility::GetCpuMaxClock(), 3600);
  EXPECT_EQ(Utility::GetCpuMinClock(), 0);
  EXPECT_EQ(Utility::GetCpuCurrentClock(), 0);
  write("scaling_cur_freq", "1999999");
  EXPECT_EQ(Utility::GetCpuCurrentClock(), 1999) << "kHz cut down to whole MHz";
  // A folder that does not exist gives 0, the same answer as unreadable content.
  Utility::cpuFrequencyFolder = (dir / "missing").string();
  EXPECT_EQ(Utility::GetCpuMaxClock(), 0);
  Utility::cpuFrequencyFolder = saved;
  std::filesystem::remove_all(dir);
  // Returns nothing to compare; the call just has to come back.
  Utility::VibrateHelper();
}

TEST(UtilityNumbers, Md5HashOfAsciiBytes) {
  EXPECT_EQ(Utility::CreateMD5Hash("abc", Utility::MD5_STRING_CASE::UPPER), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Utility::CreateMD5Hash("abc", Utility::MD5_STRING_CASE::LOWER), "900150983cd24fb0d6963f7d28e17f72");
  // Code units outside ASCII become '?', so these collide.
  EXPECT_EQ(Utility::CreateMD5Hash("a中b", Utility::MD5_STRING_CASE::LOWER), "0166d849f21a9d699d896ea2a79a375f");
  // Each text has one unit outside ASCII, so both are hashed as a?b. Such hashes cannot tell these
  // texts apart.
  EXPECT_EQ(Utility::CreateMD5Hash("a中b", Utility::MD5_STRING_CASE::LOWER),
            Utility::CreateMD5Hash("aéb", Utility::MD5_STRING_CASE::LOWER));
}

// Needs no engine, just a scratch folder of its own that is made before each test and removed
// after it.
class UtilityFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::ScratchDir("tm-util-");
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const std::string& n) const { return (dir_ / n).string(); }
  // Reads the file without going through Utility, so a check of WriteFile does not depend on
  // ReadFile.
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

TEST_F(UtilityFileTest, WholeFileReadAndWriteKeepOldContentOnFailure) {
  std::vector<uint8_t> data = {'n', 'e', 'w'};
  EXPECT_EQ(Utility::ReadFile(P("none")), std::nullopt);
  ASSERT_TRUE(Utility::WriteFile(P("f.txt"), data));
  EXPECT_EQ(Utility::ReadFile(P("f.txt")), data);
  // The parent folder is not created on demand; the write simply reports false.
  EXPECT_FALSE(Utility::WriteFile(P("missing/f.txt"), data));

  std::vector<uint8_t> big(5000, 'z');
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error that WriteFile can report.
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit r = old;
  // Lowers only the soft limit, so it can be raised again without special rights. The 5000 bytes
  // of big then fail after 100.
  r.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &r);
  bool ok = Utility::WriteFile(P("f.txt"), big);
  // Restored before the checks, since the limit applies to every file the process writes,
  // including any test output.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  // The failed write must leave the earlier three bytes whole and no temporary file behind.
  EXPECT_EQ(Get(P("f.txt")), "new");
  EXPECT_FALSE(fs::exists(P("f.txt.tmp")));
}

TEST_F(UtilityFileTest, ClearDirectorySkipsFolderlessSubFolders) {
  fs::create_directories(P("d/withfiles"));
  std::ofstream(P("d/a.txt")) << "1";
  std::ofstream(P("d/withfiles/b.txt")) << "2";
  // A read-only file must not stop the clearing.
  fs::permissions(P("d/a.txt"), fs::perms::owner_read, fs::perm_options::replace);  // read-only
  // With true the folder itself goes as well, not just its content.
  Utility::ClearDirectory(P("d"), true);
  EXPECT_FALSE(fs::exists(P("d")));

  fs::create_directories(P("e"));
  Utility::ClearDirectory(P("e"), true);
  EXPECT_FALSE(fs::exists(P("e")));

  // A sub-folder holding only folders is skipped, so the parent cannot go and that is reported.
  fs::create_directories(P("g/only/deeper"));
  // only holds a folder but no file, so it is passed over. Removing g then fails because it is not
  // empty, and the error reaches the caller.
  EXPECT_THROW(Utility::ClearDirectory(P("g"), true), fs::filesystem_error);
  EXPECT_TRUE(fs::exists(P("g/only/deeper")));
  // A missing folder is an error too, even when the folder itself is not to be removed.
  EXPECT_THROW(Utility::ClearDirectory(P("missing"), false), fs::filesystem_error);
}

}  // namespace
