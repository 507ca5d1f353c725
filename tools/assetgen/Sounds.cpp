/*
 * Synthesises sounds as mono float samples and packs samples into WAV bytes. MakeSound picks a
 * recipe by the item's make value, and the recipe mixes Bell, Tone and Swish voices into one
 * Buffer by adding, so voices may overlap freely. Effects end in the finish lambda, which fades
 * the edges and sets peak and loudness, while Music fills a circular buffer and is scaled to its
 * own peak. Noise seeds are fixed in the recipes, so a recipe gives the same samples on every run.
 * EncodeWav shares no state with the rest and is called separately on the result.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSr = static_cast<float>(kSampleRate);

class Noise {
 public:
  // Xorshift stays at zero for ever once its state is zero, so the lowest bit is forced on. Seeds
  // 16 and 17 therefore give the same noise.
  explicit Noise(uint32_t seed) : s_(seed | 1u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The low 16 bits map to [-1, 1]: 0 gives -1 and 65535 / 32767.5 - 1 gives 1.
    return (s_ & 0xffff) / 32767.5f - 1.0f;
  }

 private:
  uint32_t s_;
};

// Equal temperament around MIDI note 69 at 440 Hz: twelve steps double the pitch, so 81 gives 880
// Hz.
float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

struct Buffer {
  std::vector<float> s;
  bool wrap = false;  // music: notes that run past the end continue at the start
  explicit Buffer(float seconds, bool circular = false)
      : s(static_cast<size_t>(seconds * kSr)), wrap(circular) {}
  // Past the end a sample is dropped, or folded back to the start when wrap is set. The empty
  // check keeps the modulo from dividing by zero.
  void Add(size_t i, float v) {
    if (i < s.size()) s[i] += v;
    else if (wrap && !s.empty()) s[i % s.size()] += v;
  }
};

// A struck tone: partials with their own decay, a few milliseconds of attack so it never clicks.
void Bell(Buffer& b, float start, float freq, float length, float gain, const std::vector<float>& partials = {1, 2.0f, 3.01f},
          float decay = 6.0f) {
  size_t i0 = static_cast<size_t>(start * kSr), n = static_cast<size_t>(length * kSr);
  for (size_t i = 0; i < n; ++i) {
    float t = i / kSr;
    // Three factors: a 4 ms rise, the exponential decay, and a straight fall to zero over the last
    // 10 ms, so a bell that is still ringing at its end does not stop with a jump.
    float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.01f);
    float v = 0;
    // Partial k starts at 1 / (1 + 1.5k), so 1, 0.4, 0.25, and decays faster by a further 2k per
    // second. The tone gets duller as it rings.
    for (size_t k = 0; k < partials.size(); ++k)
      v += std::sin(2 * kPi * freq * partials[k] * t) * std::exp(-static_cast<float>(k) * 2.0f * t) / (1.0f + k * 1.5f);
    b.Add(i0 + i, v * env * gain);
  }
}

// A held, softly swelling tone for pads and low notes.
void Tone(Buffer& b, float start, float freq, float length, float gain, float attack, float release, float bright = 0.2f,
          float glideTo = 0) {
  size_t i0 = static_cast<size_t>(start * kSr), n = static_cast<size_t>(length * kSr);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = i / kSr;
    // The glide is even in pitch rather than in hertz: from 1500 to 900 Hz the halfway point is
    // about 1162 Hz, not 1200.
    float f = glideTo > 0 ? freq * std::pow(glideTo / freq, t / length) : freq;
    // The phase is summed step by step because f can change; computing sin(2 * pi * f * t) from
    // the current f would bend the pitch wrongly during a glide.
    phase += 2 * kPi * f / kSr;
    float env = std::min(1.0f, t / attack) * std::min(1.0f, (length - t) / release);
    float v = std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.4f * std::sin(3 * phase);
    b.Add(i0 + i, v * env * gain);
  }
}

// Band of noise whose centre moves from f0 to f1, shaped by a rise-and-fall envelope.
void Swish(Buffer& b, float start, float length, float f0, float f1, float gain, uint32_t seed, float flutterHz = 0) {
  Noise noise(seed);
  size_t i0 = static_cast<size_t>(start * kSr), n = static_cast<size_t>(length * kSr);
  float lp1 = 0, lp2 = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = i / kSr, u = t / length;
    // The centre moves by equal ratios, so both frequencies must be above zero. From 300 to 2600
    // Hz it passes about 883 Hz halfway.
    float f = f0 * std::pow(f1 / f0, u);
    float a = 1 - std::exp(-2 * kPi * f / kSr);
    float x = noise.Next();
    // Two one-pole low-pass filters follow the same noise, the second at half the rate. Their
    // difference removes what both let through, the lows, and what both block, the highs.
    lp1 += a * (x - lp1);
    lp2 += a * 0.5f * (x - lp2);
    float band = lp1 - lp2;
    float env = std::sin(kPi * u);
    env *= env;
    // Flutter swings the gain between 0.1 and 1.0, so the noise pulses without going fully silent.
    if (flutterHz > 0) env *= 0.55f + 0.45f * std::sin(2 * kPi * flutterHz * t);
    b.Add(i0 + i, band * env * gain);
  }
}

void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // Silence is left as it is, which avoids dividing by zero.
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

void FadeEdges(std::vector<float>& s, float seconds) {
  // Capping the ramp at half the length keeps the two fades from overlapping in very short sounds.
  // At 3 ms the ramp is 132 samples, and the first and last samples become exactly zero.
  size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kSr));
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

std::vector<float> Music(float seconds) {
  // 96 beats a minute, twelve bars of four: thirty seconds that end where they began.
  const float beat = 60.0f / 96.0f;
  // The length is rounded to whole bars of 2.5 s, so that the loop point falls on a bar line: 30 s
  // gives 12 bars, 32 s gives 13 bars or 32.5 s.
  int bars = std::max(1, static_cast<int>(std::lround(seconds / (4 * beat))));
  Buffer b(bars * 4 * beat, true);
  // Chords as MIDI notes: C, Am, F, G, C, Em, F, G, Am, F, Dm, G.
  const int chords[12][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {52, 55, 59},
                             {53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {55, 59, 62}};
  const int melody[12][8] = {{76, -1, 79, 76, 74, -1, 72, -1}, {72, -1, 76, -1, 74, 72, 69, -1},
                             {69, -1, 72, 74, 72, -1, 69, -1}, {71, -1, 74, -1, 79, -1, 74, -1},
                             {76, -1, 79, 81, 79, -1, 76, -1}, {74, -1, 71, -1, 76, -1, 74, -1},
                             {72, -1, 69, 72, 77, -1, 76, -1}, {74, -1, -1, 71, 74, -1, 79, -1},
                             {76, -1, 72, -1, 69, -1, 72, 74}, {72, -1, 69, -1, 77, -1, 76, -1},
                             {74, -1, 77, -1, 76, -1, 74, -1}, {71, -1, 74, -1, 67, -1, -1, -1}};
  // Chords and melody repeat after twelve bars. In the melody table -1 is a rest, and each entry
  // lasts half a beat.
  for (int bar = 0; bar < bars; ++bar) {
    const int* c = chords[bar % 12];
    float t0 = bar * 4 * beat;
    // The chord sounds half a second into the next bar, so its release overlaps the next chord's
    // attack. In the last bar this tail wraps to the start of the loop.
    for (int k = 0; k < 3; ++k) Tone(b, t0, Note(c[k]), 4 * beat + 0.5f, 0.10f, 0.5f, 0.9f, 0.15f);
    Tone(b, t0, Note(c[0] - 24), 2 * beat, 0.22f, 0.02f, 0.4f, 0.35f);
    // The second bass note is the root again in even bars and a fifth above it, 7 semitones, in
    // odd bars.
    Tone(b, t0 + 2 * beat, Note(c[0] - 24 + (bar % 2 ? 7 : 0)), 2 * beat, 0.18f, 0.02f, 0.4f, 0.35f);
    // A soft plucked arpeggio under a music-box melody.
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) Bell(b, t0 + e * beat / 2, Note(c[arp[e]] + 12), 0.6f, 0.05f, {1, 2.0f}, 5.0f);
    for (int e = 0; e < 8; ++e)
      if (melody[bar % 12][e] >= 0) Bell(b, t0 + e * beat / 2, Note(melody[bar % 12][e]), 1.2f, 0.12f, {1, 2.0f, 3.0f, 4.1f}, 3.0f);
  }
  Normalise(b.s, kMusicPeak);
  return b.s;
}

}  // namespace

std::vector<float> MakeSound(const ManifestItem& item, std::string* error) {
  const std::string& m = item.make;
  // Used by the "star" recipe. Text that is not a number gives 0, which the clamp there treats
  // like 1.
  int arg = item.args.empty() ? 0 : std::atoi(item.args[0].c_str());
  if (m == "music") {
    float secs = item.params.contains("seconds") && item.params["seconds"].is_number() ? item.params["seconds"].get<float>() : 30;
    return Music(secs);
  }
  std::vector<float> out;
  auto finish = [&](Buffer& b) {
    // Fading comes before normalising so that the peak is measured on the samples that are kept.
    // The buffer is moved out at the end, so this must be a recipe's last step.
    FadeEdges(b.s, 0.003f);
    Normalise(b.s, kEffectPeak);
    // Then bring the dense ones down to a common loudness, so a click is not louder than a chime.
    double sum = 0;
    for (float v : b.s) sum += static_cast<double>(v) * v;
    float rms = b.s.empty() ? 0 : static_cast<float>(std::sqrt(sum / b.s.size()));
    // This step only lowers the level: an RMS of 0.32 halves every sample, leaving a peak of 0.35,
    // while quieter effects keep the full peak.
    if (rms > kEffectRms)
      for (float& v : b.s) v *= kEffectRms / rms;
    out = std::move(b.s);
  };
  if (m == "click") {
    Buffer b(0.06f);
    Tone(b, 0, 1500, 0.04f, 0.8f, 0.001f, 0.035f, 0.1f, 900);
    Swish(b, 0, 0.012f, 3000, 6000, 0.4f, 3);
    finish(b);
  } else if (m == "coin") {
    Buffer b(0.45f);
    Bell(b, 0, Note(83), 0.09f, 0.6f, {1, 3.0f, 5.0f}, 8);
    Bell(b, 0.07f, Note(88), 0.38f, 0.7f, {1, 3.0f, 5.0f}, 7);
    finish(b);
  } else if (m == "lose") {
    Buffer b(1.3f);
    Tone(b, 0.0f, Note(55), 0.38f, 0.5f, 0.01f, 0.12f, 0.3f);
    Tone(b, 0.33f, Note(52), 0.38f, 0.5f, 0.01f, 0.12f, 0.3f);
    Tone(b, 0.66f, Note(48), 0.62f, 0.55f, 0.01f, 0.45f, 0.3f, Note(47));
    Tone(b, 0.0f, Note(36), 1.25f, 0.25f, 0.05f, 0.5f, 0.2f);
    finish(b);
  } else if (m == "win") {
    Buffer b(1.6f);
    const int up[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Bell(b, i * 0.11f, Note(up[i]), 0.9f, 0.45f, {1, 2.0f, 3.01f}, 4);
    for (int n : {72, 76, 79, 84}) Tone(b, 0.45f, Note(n), 1.1f, 0.14f, 0.05f, 0.7f, 0.2f);
    Bell(b, 0.5f, Note(91), 0.9f, 0.2f, {1, 2.0f}, 4);
    finish(b);
  } else if (m == "appear") {
    Buffer b(0.8f);
    Tone(b, 0, 380, 0.5f, 0.35f, 0.05f, 0.2f, 0.2f, 1150);
    Swish(b, 0, 0.5f, 800, 5000, 0.5f, 11);
    // The last bell starts at 0.54 s and would ring until 0.99 s, but the buffer ends at 0.8 s.
    // Add drops the excess and the edge fade softens the cut.
    for (int i = 0; i < 4; ++i) Bell(b, 0.3f + i * 0.08f, Note(84 + i * 4), 0.45f, 0.25f, {1, 2.7f}, 7);
    finish(b);
  } else if (m == "star") {
    Buffer b(0.7f);
    const int pitch[] = {84, 88, 91};
    // Arguments 1, 2 and 3 choose successively higher pitches; values outside that range use the
    // nearest one.
    Bell(b, 0, Note(pitch[std::clamp(arg - 1, 0, 2)]), 0.68f, 0.7f, {1, 2.0f, 3.01f, 4.2f}, 5);
    Bell(b, 0.02f, Note(pitch[std::clamp(arg - 1, 0, 2)] + 12), 0.4f, 0.2f, {1}, 8);
    finish(b);
  } else if (m == "pop") {
    Buffer b(0.22f);
    Tone(b, 0, 950, 0.16f, 0.8f, 0.002f, 0.12f, 0.15f, 260);
    Swish(b, 0, 0.03f, 2000, 4000, 0.5f, 5);
    Bell(b, 0.02f, Note(88), 0.18f, 0.2f, {1}, 14);
    finish(b);
  } else if (m == "whoosh") {
    Buffer b(0.5f);
    Swish(b, 0, 0.48f, 300, 2600, 1.0f, 7);
    finish(b);
  } else if (m == "switch") {
    Buffer b(0.3f);
    Tone(b, 0, 660, 0.08f, 0.5f, 0.003f, 0.04f, 0.25f);
    Tone(b, 0.07f, 990, 0.2f, 0.5f, 0.003f, 0.15f, 0.25f);
    Bell(b, 0.08f, Note(96), 0.2f, 0.15f, {1}, 10);
    finish(b);
  } else if (m == "gold") {
    Buffer b(0.75f);
    const int notes[] = {88, 92, 95, 100, 95, 100};
    for (int i = 0; i < 6; ++i) Bell(b, i * 0.06f, Note(notes[i]), 0.4f, 0.35f, {1, 2.76f}, 8);
    finish(b);
  } else if (m == "buy") {
    Buffer b(0.6f);
    Swish(b, 0, 0.08f, 2500, 6000, 0.6f, 13);
    Bell(b, 0.05f, Note(79), 0.5f, 0.5f, {1, 3.0f}, 6);
    Bell(b, 0.12f, Note(84), 0.46f, 0.5f, {1, 3.0f}, 6);
    finish(b);
  } else if (m == "flutter") {
    Buffer b(0.6f);
    Swish(b, 0, 0.55f, 900, 2200, 0.9f, 17, 18);
    Tone(b, 0.05f, 700, 0.45f, 0.18f, 0.05f, 0.2f, 0.1f, 1400);
    finish(b);
  } else if (m == "tick") {
    Buffer b(0.05f);
    Bell(b, 0, 1250, 0.045f, 0.8f, {1, 2.4f}, 70);
    finish(b);
  } else if (m == "card") {
    Buffer b(0.7f);
    Swish(b, 0, 0.18f, 1200, 4500, 0.6f, 19);
    Bell(b, 0.1f, Note(84), 0.58f, 0.5f, {1, 2.0f, 3.01f}, 5);
    Bell(b, 0.16f, Note(91), 0.52f, 0.4f, {1, 2.0f}, 5);
    finish(b);
  } else if (error) {
    *error = "unknown sound recipe \"" + m + "\" for " + item.path;
  }
  return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  // Two bytes per sample. The vector is sized in full here because the writers below index into it
  // instead of appending.
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b(44 + dataBytes);
  size_t at = 0;
  // The writers share the cursor, so the order of the calls is the byte layout of the file.
  // Shifting makes the numbers little-endian on any host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    b[at++] = static_cast<uint8_t>(v);
    b[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes: one second at 44100 Hz has 88200
  // data bytes, 88236 here and a file of 88244.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float v : samples) {
    // Clamping comes first so that loud samples flatten instead of wrapping round. Scaling by
    // 32767 keeps the range symmetric: -1 becomes -32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return b;
}

}  // namespace assetgen
