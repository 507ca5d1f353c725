/*
 * Drives the media components through simulated frames or direct Simulate calls and checks what
 * they show: video frames, animated properties, particle and trail quads, and assets read from an
 * in-memory archive. The timing tests count on 60 frames a second, so a frame count divided by 60
 * gives the elapsed seconds. The archive tests build their bytes first, load them, and use
 * LogCapture to check that failures are reported as well as refused.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/media/Animator.h"
#include "engine/media/AssetArchive.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class MediaTest : public testsupport::EngineTest {};

TEST_F(MediaTest, VideoShowsFramesAtItsRateAndStops) {
  auto clip = std::make_shared<VideoClip>();
  for (int i = 0; i < 3; ++i) clip->frames.push_back(std::make_shared<Texture2D>(1, 1, "f" + std::to_string(i)));
  clip->frameRate = 10;
  auto* v = GameObject::Create("video")->AddComponent<VideoPlayer>();
  v->clip = clip;
  v->isLooping = false;
  std::vector<std::string> shown;
  // A null texture is recorded as "-", which is how the Stop() below becomes visible in the list.
  v->onFrame = [&](const std::shared_ptr<Texture2D>& t) { shown.push_back(t ? t->name() : "-"); };
  EXPECT_FALSE(v->texture());
  v->Play();
  EXPECT_TRUE(v->isPlaying());
  Frames(20);  // a third of a second: the clip is 0.3 s long
  EXPECT_FALSE(v->isPlaying());
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2"}));
  // Reaching the end of a clip that does not loop keeps the last frame on show; only Stop() clears
  // it.
  EXPECT_EQ(v->texture()->name(), "f2");
  v->Stop();
  EXPECT_FALSE(v->texture());
  EXPECT_EQ(shown.back(), "-");
  v->onFrame = nullptr;  // `shown` dies before the engine tears the object down
}

TEST_F(MediaTest, AnimatorFadesWhenShowTurnsFalse) {
  auto* a = GameObject::Create("toast")->AddComponent<Animator>();
  // The first rule has duration 0, so its value is applied inside SetBool without a frame passing.
  // The second has no "from", so the fade starts at whatever the bound getter returns. The third
  // names no property and only changes the state.
  a->SetTransitionsFromJson(nlohmann::json::parse(
      R"([{"when":"show","is":true,"state":"Show","property":"alpha","from":0,"to":1,"duration":0},
          {"when":"show","is":false,"state":"Hide","property":"alpha","to":0,"duration":0.5},
          {"when":"stage","is":2,"state":"Two"}])"));
  float alpha = -1;
  a->BindProperty("alpha", [&](float v) { alpha = v; }, [&] { return alpha; });
  a->SetBool("show", true);
  EXPECT_EQ(a->currentState(), "Show");
  EXPECT_FLOAT_EQ(alpha, 1);
  a->SetBool("show", false);
  EXPECT_EQ(a->currentState(), "Hide");
  Frames(15);  // 0.25 s
  // Halfway through the 0.5 s fade from 1 to 0.
  EXPECT_NEAR(alpha, 0.5f, 1e-3);
  Frames(30);
  EXPECT_FLOAT_EQ(alpha, 0);
  EXPECT_FALSE(a->isAnimating());
  a->SetInteger("stage", 2);
  EXPECT_EQ(a->currentState(), "Two");
  EXPECT_EQ(a->GetInteger("stage"), 2);
  EXPECT_FALSE(a->GetBool("never set"));
  // A transition without "when" is refused with an exception.
  EXPECT_THROW(a->SetTransitionsFromJson(nlohmann::json::parse(R"([{"is": true}])")), std::runtime_error);
}

TEST_F(MediaTest, ParticlesEmitAgeAndBecomeQuads) {
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 60;
  ps->startLifetime = 0.5f;
  ps->startSize = 2;
  // 60 a second for 0.25 s gives 15 particles.
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 15);
  auto quads = ps->BuildQuads();
  ASSERT_EQ(quads.size(), 15u);
  EXPECT_FLOAT_EQ(quads[0].corners[2].x - quads[0].corners[0].x, 2) << "a quad is start size wide";
  ps->Stop();
  // All 15 are still alive here, so the step that emitted them cannot have aged them from its
  // start: 0.25 + 0.3 would pass the 0.5 s lifetime. The next 0.25 s takes them to 0.55 s and they
  // go.
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 15) << "a stopped system keeps its live particles";
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 0) << "and they die at the end of their lifetime";
  // The sheet animation walks frames over a particle's life.
  ps->sheetEnabled = true;
  ps->numTilesX = 2;
  ps->numTilesY = 2;
  // Emit works although the system was stopped above; stopping only ends the emission over time.
  ps->Emit(1);
  ps->Simulate(0.3f);  // 60% of its life: frame 2 of 4
  auto q = ps->BuildQuads();
  ASSERT_EQ(q.size(), 1u);
  // 0.3 / 0.5 of life times 4 tiles is 2.4, so frame 2. In a sheet two tiles wide that is column 0
  // of the second row, or uv (0, 0.5).
  EXPECT_FLOAT_EQ(q[0].uv.x, 0);
  EXPECT_FLOAT_EQ(q[0].uv.y, 0.5f);
}

TEST_F(MediaTest, TrailFollowsTheObjectAndFades) {
  auto* go = GameObject::Create("trail");
  auto* t = go->AddComponent<TrailRenderer>();
  t->time = 0.1f;
  t->startWidth = 2;
  t->endWidth = 0;
  // Four frames take about 0.067 s, less than the 0.1 s trail time, so no point has expired yet.
  // Each pair of neighbouring points makes one quad, hence three.
  for (int i = 0; i < 4; ++i) {
    go->transform()->set_position({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(t->points().size(), 4u);
  EXPECT_EQ(t->BuildQuads().size(), 3u);
  Frames(10);
  EXPECT_LE(t->points().size(), 1u) << "points older than the trail time are gone";
}

TEST_F(MediaTest, ArchiveLoadsByNameAndTypeAndUnloads) {
  // The zero byte inside the first text checks that contents are carried by length and not cut at
  // a terminator.
  auto bytes = AssetArchiveBuilder()
                   .Add("assets/data/Config.txt", "TextAsset", {'h', 'i', 0, '!'})
                   .Add("assets/data/other.txt", "TextAsset", {'x'})
                   .Add("assets/sound/click.wav", "AudioClip", {1, 2})
                   .Build();
  auto a = AssetArchive::LoadFromMemory(bytes);
  ASSERT_TRUE(a);
  // Lookup ignores case on both sides: the entry was added with a capital C and is asked for with
  // capitals elsewhere.
  auto t = a->LoadAsset<TextAsset>("ASSETS/data/config.txt");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, std::string("hi\0!", 4));
  // A repeated load returns the same object, not a second copy.
  EXPECT_EQ(a->LoadAsset<TextAsset>("assets/data/config.txt"), t);
  EXPECT_EQ(a->LoadAllAssets<TextAsset>().size(), 2u);
  EXPECT_EQ(a->LoadAllAssets<AudioClip>().size(), 1u);
  {
    LogCapture log;
    // A wrong type and an unknown name each give null and one log entry.
    EXPECT_FALSE(a->LoadAsset<AudioClip>("assets/data/config.txt"));
    EXPECT_FALSE(a->LoadAsset<TextAsset>("assets/none"));
    EXPECT_EQ(log.entries().size(), 2u);
  }
  a->Unload(false);
  EXPECT_EQ(a->loadedCount(), 3u) << "objects handed out stay tracked";
  // This asset was loaded before, yet after Unload(false) the archive no longer hands it out.
  // Objects the caller already holds, such as t, keep their contents.
  EXPECT_FALSE(a->LoadAsset<TextAsset>("assets/data/other.txt"));
  EXPECT_EQ(t->text.size(), 4u);

  auto b = AssetArchive::LoadFromMemory(bytes);
  b->LoadAllAssets<TextAsset>();
  b->Unload(true);
  EXPECT_EQ(b->loadedCount(), 0u);

  LogCapture log;
  // One missing byte at the end is enough to have the archive refused.
  bytes.resize(bytes.size() - 1);
  EXPECT_FALSE(AssetArchive::LoadFromMemory(bytes));
  EXPECT_FALSE(AssetArchive::LoadFromMemory({'n', 'o'}));
  EXPECT_FALSE(AssetArchive::LoadFromFile("/nonexistent/archive.ab"));
  EXPECT_EQ(log.entries().size(), 3u);
}

// A PNG of three by two RGB pixels without alpha: a red top row over a blue bottom row.
std::vector<uint8_t> TwoRowPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
  SDL_Rect bottom{0, 1, 3, 1};
  SDL_FillRect(s, &bottom, SDL_MapRGB(s->format, 0, 0, 255));
  // Larger than a 3 by 2 PNG needs; the vector is cut to the written length below.
  std::vector<uint8_t> png(4096);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  int rc = IMG_SavePNG_RW(s, rw, 0);
  // The stream position is the number of bytes written, so it must be read before the stream
  // closes. The 0 passed to the save call keeps the stream open for this. A failed save gives an
  // empty vector, which the caller checks for.
  png.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return png;
}

TEST_F(MediaTest, ArchivePicturesBecomeRgbaTexturesWithTheTopRowFirst) {
  std::vector<uint8_t> png = TwoRowPng();
  ASSERT_FALSE(png.empty());
  auto a = AssetArchive::LoadFromMemory(AssetArchiveBuilder()
                                            .Add("assets/ui/Flag.png", "Texture2D", png)
                                            .Add("assets/ui/broken.png", "Texture2D", {1, 2, 3})
                                            .Build());
  ASSERT_TRUE(a);
  auto tex = a->LoadAsset<Texture2D>("assets/ui/flag.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  const std::vector<uint8_t>& px = tex->pixels();
  // 3 * 2 pixels of 4 bytes. The source has no alpha, so the decoder must fill in 255.
  ASSERT_EQ(px.size(), 24u);
  const std::vector<uint8_t> red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4 * i, px.begin() + 4 * i + 4), i < 3 ? red : blue) << "pixel " << i;
  auto sprite = a->LoadAsset<Sprite>("assets/ui/flag.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, tex) << "a sprite shares the decoded texture";

  LogCapture log;
  // The archive itself loaded with the broken picture inside; decoding happens, and fails, only
  // when the asset is asked for.
  EXPECT_FALSE(a->LoadAsset<Texture2D>("assets/ui/broken.png"));
  EXPECT_TRUE(log.Contains("cannot decode assets/ui/broken.png"));
}

}  // namespace
