/*
 * Checks how a resource store turns loosely spelled paths into texts, pictures, sprites, sounds
 * and fonts, using real files instead of mocks. The fixture writes a small tree into a scratch
 * directory before each test, and most tests then build their own store over the part they need.
 * Several files share a stem there, so the type asked for has to decide which one is read. Later
 * tests look at what the store keeps, by comparing pointers and watching weak references. One test
 * works on the shared store and has to put its roots back.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/resources/ResourceStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // store looks for them. Binary mode and the string's own length keep NUL bytes and line ends as
  // given.
  std::ofstream(p, std::ios::binary) << bytes;
}

void WritePng(const fs::path& p, int w, int h) {
  fs::create_directories(p.parent_path());
  // The surface is filled with opaque red, so a decoded pixel must read r = 1.0 (255 of 255),
  // which the tests use as proof of decoding.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

// A PCM WAV of `seconds` of silence at 8 kHz, mono, 8 bit.
std::string Wav(float seconds) {
  // At one byte a sample, n is both the sample count and the data size: 0.25 s gives 2000.
  uint32_t n = static_cast<uint32_t>(8000 * seconds);
  // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size leaves out its own first 8 bytes, hence 36 + n for a header of 44. The data tag
  // sits at offset 36 and its size at 40, which the damaged sound below relies on. In unsigned 8
  // bit samples silence is the middle value, 0x80, not zero.
  return "RIFF" + u32(36 + n) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8) +
         "data" + u32(n) + std::string(n, '\x80');
}

class ResourceStoreTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = testsupport::ScratchDir("tm-res-");
    WriteFile(root / "base/UIForm/Canvas_MainUI.json", R"({"name":"Canvas_MainUI"})");
    // The length is passed because a plain C string would end at the NUL after "ab".
    WriteFile(root / "base/Data/t_Language", std::string("ab\0cd", 5));
    WritePng(root / "base/Atlas/Setting.png", 8, 4);
    // Two 4 x 4 sprites side by side fill the 8 x 4 picture. One gives a pivot and the other a
    // border, so each property can be checked alone.
    WriteFile(root / "base/Atlas/Setting.png.json",
              R"({"sprites":[{"name":"settingbutton_on","rect":[0,0,4,4],"pivot":[0,1]},
                             {"name":"settingbutton_off","rect":[4,0,4,4],"border":[1,1,1,1]}]})");
    WriteFile(root / "base/Atlas/Setting.txt", "the atlas notes");
    WritePng(root / "base/UI/Icon.png", 2, 2);
    WriteFile(root / "base/UI/Icon.png.json", R"({"pivot":[0.25,0.75],"pixelsPerUnit":50})");
    WriteFile(root / "base/music/btn_click.wav", Wav(0.25f));
    // This has the same relative path as a file under base, and matters only to a store that is
    // given the extra root.
    WriteFile(root / "extra/Data/t_Language", "shadowed");
  }
  void TearDown() override {
    fs::remove_all(root);
    EngineTest::TearDown();
  }
  fs::path root;
};

TEST_F(ResourceStoreTest, FindsFilesInAnyLetterCaseWithoutExtension) {
  ResourceStore store({(root / "base").string()});
  for (const char* path : {"UIForm/Canvas_MainUI", "uiform/canvas_mainui", "UIFORM/CANVAS_MAINUI",
                           "UIForm/Canvas_MainUI.json", "uiform\\canvas_mainui"}) {
    SCOPED_TRACE(path);
    auto t = store.LoadText(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, R"({"name":"Canvas_MainUI"})");
    // The name follows the file's spelling on disk, not that of the request.
    EXPECT_EQ(t->name, "Canvas_MainUI");
  }
  EXPECT_EQ(store.Resolve("uiform/canvas_mainui.JSON").value(), (root / "base/UIForm/Canvas_MainUI.json").string());
}

TEST_F(ResourceStoreTest, EachTypeChoosesItsOwnExtension) {
  ResourceStore store({(root / "base").string()});
  auto text = store.LoadText("atlas/setting");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "the atlas notes");
  auto tex = store.LoadTexture("atlas/setting");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 8);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_EQ(tex->GetPixel(0, 0).r, 1.0f);

  auto atlas = store.LoadAtlas("Atlas/Setting");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->sprites.size(), 2u);
  auto on = atlas->GetSprite("settingbutton_on");
  auto off = atlas->GetSprite("settingbutton_off");
  ASSERT_TRUE(on && off);
  // Each sprite holds its rect and a margin of two pixels within the picture.
  ASSERT_TRUE(on->texture && off->texture);
  // The second sprite spans x 4..8. Two pixels of margin on the left give 2..8, so 6 wide; on the
  // right the picture ends and nothing is added. Its rect therefore starts at 2 inside the cut
  // texture, while the first sprite has no room on its left and starts at 0.
  EXPECT_EQ(off->texture->width(), 6);
  EXPECT_EQ(off->texture->height(), 4);
  EXPECT_EQ(off->rect.x, 2);
  EXPECT_EQ(on->rect.x, 0);
  EXPECT_EQ(off->rect.width, 4);
  EXPECT_EQ(off->texture->GetPixel(2, 0).r, 1.0f);
  EXPECT_EQ(on->pivot.x, 0);
  EXPECT_EQ(on->pivot.y, 1);
  EXPECT_EQ(off->border.x, 1);
  EXPECT_EQ(atlas->width, 8);
  EXPECT_EQ(atlas->height, 4);
  EXPECT_EQ(atlas->GetSprite("settingbutton_on"), on) << "a sprite is decoded once";
  EXPECT_EQ(atlas->GetSprite("settingbutton_on")->texture, on->texture);
  EXPECT_FALSE(atlas->GetSprite("missing"));

  auto sprite = store.LoadSprite("ui/icon");
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.25f);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50);
  // Without a sprite list in its JSON, the picture is one sprite covering its full width.
  EXPECT_EQ(sprite->rect.width, 2);

  auto clip = store.LoadAudioClip("Music/BTN_CLICK");
  ASSERT_TRUE(clip);
  // Unlike a text, a clip is named after the request: the file itself is btn_click.wav.
  EXPECT_EQ(clip->name(), "BTN_CLICK");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-3);
  // No text may be served from a sound, and no sound from a text.
  EXPECT_FALSE(store.LoadAudioClip("atlas/setting"));
}

TEST_F(ResourceStoreTest, TextKeepsNulBytes) {
  ResourceStore store({(root / "base").string()});
  auto t = store.LoadText("data/T_LANGUAGE");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->bytes.size(), 5u);
  EXPECT_EQ(t->text.size(), 5u);
  EXPECT_EQ(t->bytes[2], 0);
  EXPECT_EQ(t->text, std::string("ab\0cd", 5));
  auto b = store.LoadBytes("Data/t_Language");
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, t->bytes);
}

TEST_F(ResourceStoreTest, MissLogsOneLineWithPathAndType) {
  ResourceStore store({(root / "base").string()});
  struct Case {
    std::function<bool()> load;
    const char* type;
  } cases[] = {
      {[&] { return !store.LoadTexture("UI/Nothing"); }, "Texture2D"},
      {[&] { return !store.LoadText("UI/Nothing"); }, "TextAsset"},
      {[&] { return !store.LoadAudioClip("UI/Nothing"); }, "AudioClip"},
      {[&] { return !store.LoadSprite("UI/Nothing"); }, "Sprite"},
      {[&] { return !store.LoadFont("UI/Nothing"); }, "Font"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A new capture for each case makes the count of one belong to this load alone.
    LogCapture log;
    EXPECT_TRUE(c.load());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("UI/Nothing"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(c.type), std::string::npos);
  }
}

TEST_F(ResourceStoreTest, PathsDifferingOnlyInCaseAreReportedAtIndexing) {
  // The test needs a file system that tells letter case apart; elsewhere the second write would
  // replace the first file.
  WriteFile(root / "base/Dup/File.txt", "one");
  WriteFile(root / "base/dup/file.txt", "two");
  LogCapture log;
  ResourceStore store({(root / "base").string()});
  store.Rebuild();
  // The pair makes one entry, and the directories Dup and dup add none of their own.
  ASSERT_EQ(store.caseClashes().size(), 1u);
  EXPECT_TRUE(log.Contains("differ only in letter case"));
  EXPECT_TRUE(log.Contains("Dup/File.txt"));
  EXPECT_TRUE(log.Contains("dup/file.txt"));
  // One of the two is still served; the store keeps working.
  EXPECT_TRUE(store.LoadText("dup/file"));
}

TEST_F(ResourceStoreTest, ExtraRootIsSearchedFirst) {
  ResourceStore store({(root / "base").string()});
  store.SetExtraRoot((root / "extra").string());
  EXPECT_EQ(store.LoadText("Data/t_Language")->text, "shadowed");
  EXPECT_TRUE(store.LoadText("UIForm/Canvas_MainUI")) << "the other roots still serve";
  EXPECT_TRUE(store.caseClashes().empty()) << "the same spelling in two roots is a shadow, not a clash";
}

TEST_F(ResourceStoreTest, LoadsOverFramesWithProgress) {
  ResourceStore& store = ResourceStore::Get();
  store.SetRoots({(root / "base").string()});
  // Loading spans two frames: progress goes 0, 0.5, 1. A miss finishes as well, but with a null
  // asset.
  auto req = store.LoadAsync<Texture2D>("atlas/setting");
  auto miss = store.LoadAsync<Texture2D>("atlas/none");
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(req->progress(), 0);
  Frames(1);
  EXPECT_FALSE(req->isDone());
  EXPECT_FLOAT_EQ(req->progress(), 0.5f);
  Frames(1);
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->progress(), 1);
  ASSERT_TRUE(req->Get<Texture2D>());
  EXPECT_EQ(req->Get<Texture2D>()->width(), 8);
  EXPECT_TRUE(miss->isDone());
  EXPECT_FALSE(miss->asset());
  // The shared store outlives this test and the scratch directory does not, so its usual roots are
  // put back.
  store.SetRoots({TM_RESOURCES_DIR, TM_GENERATED_DIR});
}

TEST_F(ResourceStoreTest, ArialIsServedByAMetricCompatibleFont) {
  ResourceStore store({(root / "base").string()});
  for (const char* name : {"Arial", "Arial.ttf", "arial"}) {
    auto f = store.LoadFont(name);
    ASSERT_TRUE(f) << name;
    EXPECT_NE(f->path.find("LiberationSans"), std::string::npos);
    EXPECT_TRUE(fs::exists(f->path));
  }
}

struct Custom {
  std::string text;
};

TEST_F(ResourceStoreTest, RegisteredLoadersChooseTheirExtensions) {
  ResourceStore store({(root / "base").string()});
  // The loader joins its two arguments, showing that it gets the resolved file and the path as
  // requested.
  store.RegisterLoader<Custom>("Custom", {".json"}, [](const std::string& file, const std::string& path) {
    return std::make_shared<Custom>(Custom{file + "|" + path});
  });
  auto c = store.Load<Custom>("UIFORM/canvas_mainui");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->text, (root / "base/UIForm/Canvas_MainUI.json").string() + "|UIFORM/canvas_mainui");
  // The spelling differs from the first request, so the same pointer shows that the cache goes by
  // file.
  EXPECT_EQ(store.Load<Custom>("uiform/canvas_mainui"), c) << "cached per file";
  LogCapture log;
  // Setting.png.json does not match either, since its name without .json is Setting.png.
  EXPECT_FALSE(store.Load<Custom>("Atlas/Setting")) << ".png and .txt are not .json";
  EXPECT_TRUE(log.Contains("Custom"));
}

}  // namespace

// A sound's samples are read when it is first played, not when it is loaded; a back end that
// decoded it lets them go and they can be read again. A damaged header gives no length, and no hang.
TEST_F(ResourceStoreTest, SoundsReadTheirSamplesWhenFirstWanted) {
  const std::string wav = Wav(0.5f);
  WriteFile(root / "snd/Music/Long.wav", wav);
  std::string damaged = Wav(0.1f);
  // The size becomes 0x7fffffff, little-endian, in a file of 844 bytes.
  damaged[40] = '\xff', damaged[41] = '\xff', damaged[42] = '\xff', damaged[43] = '\x7f';  // data size past the end
  // With its tag renamed, the chunk is one to be skipped by that huge size, and no data chunk is
  // left.
  damaged.replace(36, 4, "LIST");
  WriteFile(root / "snd/Music/Damaged.wav", damaged);
  ResourceStore store({(root / "snd").string()});
  auto clip = store.LoadAudioClip("Music/Long");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  // The file changes after the load: the samples come from the file as it is when played.
  const std::string later = Wav(0.25f);
  WriteFile(root / "snd/Music/Long.wav", later);
  // The new file is shorter, 2044 bytes against 4044, so samples kept from loading would show.
  EXPECT_EQ(std::string(clip->bytes().begin(), clip->bytes().end()), later);
  clip->ReleaseBytes();
  EXPECT_EQ(clip->bytes().size(), later.size()) << "released samples are read again";

  auto bad = store.LoadAudioClip("Music/Damaged");
  ASSERT_TRUE(bad);
  // A sound without a usable length still loads and hands out its raw bytes.
  EXPECT_EQ(bad->length(), 0.0f);
  EXPECT_EQ(bad->bytes().size(), damaged.size());
}

// Large pictures stay cached only while something holds them; small ones stay for good.
TEST_F(ResourceStoreTest, LargePicturesGoWhenNothingHoldsThem) {
  WritePng(root / "big/UI/Bg.png", 750, 400);  // 1.2 MB decoded
  WritePng(root / "big/UI/Icon.png", 16, 16);
  ResourceStore store({(root / "big").string()});
  std::weak_ptr<Texture2D> bigTexture;
  std::weak_ptr<Sprite> bigSprite;
  {
    // Within this block the test holds the sprite, and through it the texture; outside it only
    // weak references remain.
    auto a = store.LoadSprite("UI/Bg");
    ASSERT_TRUE(a && a->texture);
    EXPECT_EQ(store.LoadSprite("UI/Bg"), a) << "held, it is served from the cache";
    // Sprite and texture requests share one decoded picture, hence two loaded assets and not
    // three.
    EXPECT_EQ(store.LoadTexture("UI/Bg"), a->texture);
    EXPECT_EQ(store.LoadedAssets().size(), 2u);
    bigTexture = a->texture;
    bigSprite = a;
  }
  EXPECT_TRUE(bigTexture.expired()) << "the store kept the picture nobody shows";
  EXPECT_TRUE(bigSprite.expired());
  auto again = store.LoadSprite("UI/Bg");
  ASSERT_TRUE(again && again->texture);
  EXPECT_EQ(again->texture->GetPixel(10, 10).r, 1.0f) << "decoded anew";

  std::weak_ptr<Texture2D> small;
  { small = store.LoadTexture("UI/Icon"); }
  // Nothing in the test holds the small texture, so the store itself must.
  EXPECT_FALSE(small.expired());
  EXPECT_EQ(store.LoadTexture("UI/Icon"), small.lock());
}
