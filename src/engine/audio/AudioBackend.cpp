/*
 * Plays sounds through SDL2_mixer, or keeps a silent record of them when no mixer or device can be
 * had. Audio::Backend creates the current backend on first use: it tries MixerAudioBackend::Open
 * and falls back to SilentAudioBackend. Callers hold voice ids, and 0 means no voice. The silent
 * backend works out from Time whether a voice would still be sounding, while the mixer backend
 * maps an id to a channel and checks that the channel still belongs to it.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/Debug.h"
#include "engine/SharedLibrary.h"
#include "engine/Time.h"

namespace engine {

// ---- silent ----

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId v) const {
  // The pointer found here holds until voices_ next changes, since Play may erase or move its
  // elements.
  for (const auto& x : voices_)
    if (x.id == v) return &x;
  return nullptr;
}
SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId v) {
  for (auto& x : voices_)
    if (x.id == v) return &x;
  return nullptr;
}

VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  // Finished voices are dropped so a long run does not grow the list.
  std::erase_if(voices_, [this](const Voice& x) { return !IsPlaying(x.id); });
  VoiceId id = next_++;
  voices_.push_back(Voice{id, clip->name(), clip->length(), volume, loop, Time::unscaledTime()});
  // Kept apart from voices_, so the record of a play outlasts the dropping of its voice.
  played_.push_back(PlayRecord{id, clip->name(), volume, loop, Time::unscaledTime(), Time::frameCount()});
  return id;
}

void SilentAudioBackend::Stop(VoiceId v) {
  if (Voice* x = Find(v)) x->stopped = true;
}

void SilentAudioBackend::SetVolume(VoiceId v, float volume) {
  Voice* x = Find(v);
  if (!x || x->stopped) return;
  // Logs real changes only; setting the same volume again, or touching a stopped or unknown voice,
  // adds nothing.
  if (x->volume != volume) volumes_.push_back(VolumeRecord{v, volume, Time::unscaledTime()});
  x->volume = volume;
}

void SilentAudioBackend::SetLoop(VoiceId v, bool loop) {
  if (Voice* x = Find(v)) x->loop = loop;
}

bool SilentAudioBackend::IsPlaying(VoiceId v) const {
  const Voice* x = Find(v);
  if (!x || x->stopped) return false;
  // A looping voice, or one whose clip has no known length, counts as playing until it is stopped.
  if (x->loop || x->length <= 0) return true;
  // A 2.5 second clip started at 10 plays until 12.5. Turning looping off after that time ends the
  // voice at once.
  return Time::unscaledTime() < x->start + x->length;
}

void SilentAudioBackend::StopAll() {
  for (auto& x : voices_) x.stopped = true;
}

float SilentAudioBackend::VolumeOf(VoiceId v) const {
  const Voice* x = Find(v);
  // -1 marks an unknown voice; a stopped one still reports its last volume until Play drops it.
  return x ? x->volume : -1;
}

size_t SilentAudioBackend::playingCount() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [this](const Voice& x) { return IsPlaying(x.id); }));
}

// ---- SDL2_mixer ----

namespace {

// The mixer's functions, bound when a sound device is first opened (see SharedLibrary.h).
struct Mixer {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;

  // The bound functions, or null with one warning when the library or one of them is missing.
  static const Mixer* Get() {
    // Runs once per process and keeps its result, so a failed binding is neither retried nor
    // warned about again. The library object is static as well, so it stays loaded for as long as
    // the pointers are in use.
    static const Mixer* mixer = [] () -> const Mixer* {
      static SharedLibrary lib("libSDL2_mixer-2.0.so.0");
      static Mixer m;
      lib.Bind(m.OpenAudio, "Mix_OpenAudio");
      lib.Bind(m.Init, "Mix_Init");
      lib.Bind(m.AllocateChannels, "Mix_AllocateChannels");
      lib.Bind(m.HaltChannel, "Mix_HaltChannel");
      lib.Bind(m.CloseAudio, "Mix_CloseAudio");
      lib.Bind(m.Quit, "Mix_Quit");
      lib.Bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
      lib.Bind(m.Volume, "Mix_Volume");
      lib.Bind(m.Playing, "Mix_Playing");
      lib.Bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
      lib.Bind(m.FreeChunk, "Mix_FreeChunk");
      lib.Bind(m.QuerySpec, "Mix_QuerySpec");
      if (lib.ok()) return &m;
      Debug::LogWarning("no sound mixer (" + lib.error() + "); sounds are silent");
      return nullptr;
    }();
    return mixer;
  }
};

struct ChunkFree {
  // Fetches the function table itself, because the clip owns the chunk and may outlive the backend
  // that decoded it. Get cannot be null here: a chunk exists only after a successful binding.
  void operator()(Mix_Chunk* c) const { Mixer::Get()->FreeChunk(c); }
};

class MixerAudioBackend : public AudioBackend {
 public:
  // Starts the SDL audio subsystem before opening the device, and shuts it down again if the
  // device fails, so a null result leaves no audio subsystem reference behind.
  static std::unique_ptr<MixerAudioBackend> Open() {
    const Mixer* mix = Mixer::Get();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Debug::LogWarning(std::string("no sound device: ") + SDL_GetError() + "; sounds are silent");
      return nullptr;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Debug::LogWarning(std::string("no sound device: ") + Mix_GetError() + "; sounds are silent");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    mix->AllocateChannels(Audio::kVoices);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
  }
  ~MixerAudioBackend() override {
    // Voices are halted before the device closes, and the subsystem taken in Open is given back
    // last.
    mix_.HaltChannel(-1);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "mixer"; }

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
    if (!clip) return 0;
    Mix_Chunk* chunk = Decode(*clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel and the last sets no time limit; loops are -1 for
    // endless or 0 for a single play. With all channels busy the mixer returns -1, and the caller
    // gets 0.
    int ch = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0 || ch >= Audio::kVoices) return 0;
    // A mixer channel keeps its volume from one sound to the next, so it is set anew for each
    // play.
    mix_.Volume(ch, ToMix(volume));
    // The low 8 bits hold the channel and the rest a play number: play 3 on channel 5 is 3 * 256 +
    // 5 = 773. Play numbers start at 1, so an id does not come out as 0 on channel 0. The channel
    // count must stay within 256 for this to work.
    VoiceId id = (next_++ << 8) | static_cast<VoiceId>(ch);
    owner_[static_cast<size_t>(ch)] = id;
    return id;
  }
  void Stop(VoiceId v) override {
    if (int ch = Channel(v); ch >= 0) mix_.HaltChannel(ch);
  }
  void SetVolume(VoiceId v, float volume) override {
    if (int ch = Channel(v); ch >= 0) mix_.Volume(ch, ToMix(volume));
  }
  // The mixer cannot change looping of a running voice; it applies from the next play.
  void SetLoop(VoiceId, bool) override {}
  bool IsPlaying(VoiceId v) const override {
    int ch = Channel(v);
    return ch >= 0 && mix_.Playing(ch) != 0;
  }
  void StopAll() override { mix_.HaltChannel(-1); }

 private:
  explicit MixerAudioBackend(const Mixer& mix) : mix_(mix) { owner_.fill(0); }
  // With the mixer's maximum of 128, a volume of 0.5 becomes 64; values outside 0 to 1 are
  // clamped.
  static int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
  // Returns -1 for an outdated id. Once 773 owns channel 5, the earlier id 261 no longer matches,
  // so stopping the old sound cannot cut off the new one.
  int Channel(VoiceId v) const {
    if (!v) return -1;
    auto ch = static_cast<size_t>(v & 0xff);
    return ch < owner_.size() && owner_[ch] == v ? static_cast<int>(ch) : -1;
  }
  // Decodes a clip at its first play and keeps the chunk in the clip; the returned pointer is
  // borrowed from there.
  Mix_Chunk* Decode(AudioClip& clip) const {
    if (clip.decoded) return static_cast<Mix_Chunk*>(clip.decoded.get());
    const auto& b = clip.bytes();
    if (b.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    // The 1 makes the loader close the stream itself, also when decoding fails.
    Mix_Chunk* c = rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
    if (!c) {
      Debug::LogError("cannot decode sound " + clip.name() + ": " + Mix_GetError());
      return nullptr;
    }
    // Stored before the file bytes are released, since later plays have nothing else to play from.
    clip.decoded = std::shared_ptr<Mix_Chunk>(c, ChunkFree{});
    // The mixer plays its own decoded copy from now on.
    clip.ReleaseBytes();
    // Fills in a missing length from the decoded size, which is in the device's output format: at
    // 44100 Hz, 2 channels and 2 bytes per sample, 352800 bytes last 2 seconds.
    if (clip.length() <= 0) {
      int freq = 0, chans = 0;
      Uint16 fmt = 0;
      mix_.QuerySpec(&freq, &fmt, &chans);
      int bytesPerSample = SDL_AUDIO_BITSIZE(fmt) / 8;
      if (freq > 0 && chans > 0 && bytesPerSample > 0)
        clip.set_length(static_cast<float>(c->alen) / static_cast<float>(freq * chans * bytesPerSample));
    }
    return c;
  }
  const Mixer& mix_;
  std::array<VoiceId, Audio::kVoices> owner_;
  VoiceId next_ = 1;
};

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> b;
  return b;
}

}  // namespace

namespace Audio {

AudioBackend& Backend() {
  auto& b = Current();
  if (!b) {
    const char* drv = std::getenv("SDL_AUDIODRIVER");
    // The dummy driver goes straight to the silent backend without opening a device.
    if (!(drv && std::strcmp(drv, "dummy") == 0)) b = MixerAudioBackend::Open();
    if (!b) b = std::make_unique<SilentAudioBackend>();
  }
  return *b;
}

void SetBackend(std::unique_ptr<AudioBackend> b) {
  // Asks Current rather than Backend, which would create a backend just to stop it.
  if (Current()) Current()->StopAll();
  Current() = std::move(b);
}

SilentAudioBackend& UseSilent() {
  auto s = std::make_unique<SilentAudioBackend>();
  // Taken before the move; it stays valid until the backend is replaced or shut down.
  SilentAudioBackend& ref = *s;
  SetBackend(std::move(s));
  return ref;
}

// Destroys the backend; a later call to Backend creates a new one.
void Shutdown() { Current().reset(); }

}  // namespace Audio

}  // namespace engine
