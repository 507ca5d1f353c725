// The rasteriser for particles: small turned quads, added to the coverage mask on the same
// sample grid as pixman's a8 trapezoids, so a frame of particles looks the same either way.
// A quad is built one pixel row at a time: both chains of edges step down the row's fifteen
// sample rows and count each sample into the column it lands in, and a running sum along the row,
// four columns at a time, turns the counts into coverage. A row that quads drawn before already
// cover wholly is skipped.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/PixmanCanvas.h"

namespace engine {

namespace {

// pixman's grid for a8: 15 sample rows and 17 sample columns a pixel, each sample one step.
constexpr int32_t kStepY = 65536 / 15, kFirstY = kStepY / 2;
constexpr uint32_t kStepX = 65536 / 17, kFirstX = kStepX / 2;
constexpr int kRowsPerPixel = 15, kColumnsPerPixel = 17;

// One chain of edges from the top corner to the bottom one, walked downwards; x is kept with 16
// more bits than pixman's coordinates, so stepping adds no error a sample would see.
struct Chain {
  int from, to, dir;
  int64_t x, small, big;  // x and its steps to the next sample row in the pixel, and to the next pixel's first
};

// A column's samples of one pixel row, packed: how many samples lie in it (high half) and how
// many sample columns of it lie left of them (low half); the left chain's count up, the right
// chain's down, so one add a sample (wrapping, the halves read back as signed numbers). A pixel
// row has at most 15 samples a chain, so each half stays far inside 16 bits.
constexpr uint32_t kOneSample = uint32_t{1} << 16;

// `count` sample rows of both chains, neither turning a corner on the way; `lo` and `hi` widen
// to the columns of each chain's first and last samples (x moves one way along an edge, so those
// bound the rest). Even and odd sample rows go to separate sums: an edge that keeps to its column then
// does not make each sample wait for the one before it to be stored.
template <bool kClamp>
inline void Walk(int64_t& xl, int64_t sl, int64_t& xr, int64_t sr, int count, uint32_t* even, uint32_t* odd,
                 int64_t xMax, int lo[2], int hi[2]) {
  int64_t l = xl, r = xr;
  int ca = 0, cb = 0;
  auto sample = [&](uint32_t* sums) {
    int64_t a = l >> 16, b = r >> 16;
    l += sl;
    r += sr;
    if constexpr (kClamp) {
      a = std::clamp<int64_t>(a, 0, xMax);
      b = std::clamp<int64_t>(b, 0, xMax);
    }
    ca = static_cast<int>(a >> 16);
    cb = static_cast<int>(b >> 16);
    sums[ca] += kOneSample + (static_cast<uint32_t>(a & 0xffff) + kFirstX) / kStepX;
    sums[cb] -= kOneSample + (static_cast<uint32_t>(b & 0xffff) + kFirstX) / kStepX;
  };
  sample(even);
  const int fa = ca, fb = cb;
  if (count == kRowsPerPixel) {
    // A whole pixel row on straight edges, the common case: a fixed count the compiler unrolls.
    for (int k = 0; k < kRowsPerPixel / 2; ++k) {
      sample(odd);
      sample(even);
    }
  } else {
    int k = 1;
    for (; k + 1 < count; k += 2) {
      sample(odd);
      sample(even);
    }
    if (k < count) sample(odd);
  }
  lo[0] = std::min({lo[0], fa, ca});
  hi[0] = std::max({hi[0], fa, ca});
  lo[1] = std::min({lo[1], fb, cb});
  hi[1] = std::max({hi[1], fb, cb});
  xl = l;
  xr = r;
}

// Columns from `from` of one pixel row into the coverage row, adding to what other quads put
// there: samples in a column cover the sample columns right of them there and, in the next
// column, the ones left of them; the left chain's start coverage, the right chain's end it. Past
// the last column a chain touched the sum is back at zero, so a few columns more add nothing.
struct RowSum {
  int32_t sum = 0, prev = 0;  // the running coverage, and the left-of counts of the column before
  void Column(uint32_t* even, uint32_t* odd, uint8_t* out, int i) {
    const uint32_t v = even[i] + odd[i];
    even[i] = odd[i] = 0;
    const int32_t left = static_cast<int16_t>(static_cast<uint16_t>(v));
    const int32_t count = static_cast<int32_t>(v - static_cast<uint32_t>(left)) >> 16;
    sum += kColumnsPerPixel * count - left + prev;
    prev = left;
    out[i] = static_cast<uint8_t>(std::min(255, out[i] + std::clamp(sum, 0, 255)));
  }
};

#if defined(__SSE2__)
// Four columns from i at once (their four sums must be there to read, and `out` must have the four
// bytes): a running sum across the lanes, saturated into the coverage row.
inline void Columns4(uint32_t* even, uint32_t* odd, uint8_t* out, int i, __m128i& run, __m128i& carry) {
  __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(even + i)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(odd + i)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(even + i), _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(odd + i), _mm_setzero_si128());
  const __m128i left = _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
  const __m128i count = _mm_srai_epi32(_mm_sub_epi32(v, left), 16);
  const __m128i prev = _mm_or_si128(_mm_slli_si128(left, 4), carry);
  carry = _mm_srli_si128(left, 12);
  __m128i d = _mm_add_epi32(_mm_sub_epi32(_mm_add_epi32(_mm_slli_epi32(count, 4), count), left), prev);
  d = _mm_add_epi32(d, _mm_slli_si128(d, 4));
  d = _mm_add_epi32(d, _mm_slli_si128(d, 8));
  d = _mm_add_epi32(d, run);
  run = _mm_shuffle_epi32(d, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(d, d), _mm_setzero_si128());
  int32_t word;
  std::memcpy(&word, out + i, 4);
  word = _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(word), bytes));
  std::memcpy(out + i, &word, 4);
}
#endif

// Columns from..to of one row (four at a time perhaps a few past `to`, but never at or past `room`).
inline void Sum(uint32_t* even, uint32_t* odd, uint8_t* out, int from, int to, int room) {
  int i = from;
  RowSum row;
#if defined(__SSE2__)
  __m128i run = _mm_setzero_si128(), carry = _mm_setzero_si128();
  for (; i <= to && i + 4 <= room; i += 4) Columns4(even, odd, out, i, run, carry);
  row.sum = _mm_cvtsi128_si32(run);
  row.prev = _mm_cvtsi128_si32(carry);
#endif
  for (; i <= to; ++i) row.Column(even, odd, out, i);
}

// Whether all n coverage bytes from p are full.
inline bool Full(const uint8_t* p, int n) {
  uint64_t all = ~uint64_t{0};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    all &= w;
  }
  for (; i < n; ++i) all &= 0xffffffffffffff00u | p[i];
  return all == ~uint64_t{0};
}

}  // namespace

void PixmanCanvas::RasterizeQuad(const Quad& q) {
  int top = 0, bottom = 0;
  for (int k = 1; k < 4; ++k) {
    if (q.y[k] < q.y[top]) top = k;
    if (q.y[k] > q.y[bottom]) bottom = k;
  }
  const int64_t yTop = std::max<int64_t>(q.y[top], static_cast<int64_t>(boxY0_) << 16);
  const int64_t yBottom = std::min<int64_t>(q.y[bottom], (static_cast<int64_t>(boxY1_) << 16) - 1);
  if (yBottom < yTop) return;
  // The first sample row at or below the top and the last at or above the bottom.
  int64_t row = yTop >> 16;
  int sub = static_cast<int>(((yTop & 0xffff) + kFirstY) / kStepY);
  if (sub > kRowsPerPixel - 1) {
    sub = 0;
    ++row;
  }
  int64_t lastRow = yBottom >> 16;
  int lastSub = kRowsPerPixel - 1;
  if ((yBottom & 0xffff) < kFirstY)
    --lastRow;
  else
    lastSub = static_cast<int>(((yBottom & 0xffff) - kFirstY) / kStepY);
  if (lastRow < row || (lastRow == row && lastSub < sub)) return;
  const int x0 = boxX0_, x1 = boxX1_;  // pixels drawn: [x0, x1)
  // The columns the quad can touch, a little wider than its corners so that the rounding of the
  // chains' x can never step outside them; only a quad reaching past the box needs its samples
  // clamped to it.
  int32_t cornerMin = q.x[0], cornerMax = q.x[0];
  for (int k = 1; k < 4; ++k) {
    cornerMin = std::min(cornerMin, q.x[k]);
    cornerMax = std::max(cornerMax, q.x[k]);
  }
  const int reachLo = static_cast<int>((static_cast<int64_t>(cornerMin) - 2) >> 16);
  const int reachHi = static_cast<int>((static_cast<int64_t>(cornerMax) + 2) >> 16) + 2;
  const int qx0 = std::max(x0, reachLo), qx1 = std::min(x1, reachHi);
  if (qx1 <= qx0) return;
  const bool clamp = reachLo < x0 || reachHi > x1;
  const int span = qx1 - qx0;
  // Per column of one pixel row, even and odd sample rows apart (see Walk), each with three more
  // columns, always zero, for the four-at-a-time sums.
  const int width = span + 3;
  rowSums_.assign(2 * static_cast<size_t>(width), 0);
  uint32_t* const even = rowSums_.data();
  uint32_t* const odd = even + width;
  // Columns of the coverage row the sums may touch: to the box's right side.
  const int room = x1 - qx0;
  const int64_t xMax = (static_cast<int64_t>(span) << 16) - 1;  // from the first column
  auto aim = [&](Chain& c, int64_t y) {
    const double dy = static_cast<double>(q.y[c.to]) - q.y[c.from];
    const double slope = dy > 0 ? (static_cast<double>(q.x[c.to]) - q.x[c.from]) / dy : 0;
    // Rounded by hand: the library's rounding is a call, and this runs for every quad.
    auto round = [](double v) { return static_cast<int64_t>(v + (v >= 0 ? 0.5 : -0.5)); };
    c.x = ((static_cast<int64_t>(q.x[c.from]) - (static_cast<int64_t>(qx0) << 16)) << 16) + round((y - q.y[c.from]) * slope * 65536.0);
    c.small = round(slope * kStepY * 65536.0);
    c.big = round(slope * (65536 - (kRowsPerPixel - 1) * kStepY) * 65536.0);
  };
  Chain chains[2] = {{top, (top + 1) % 4, 1, 0, 0, 0}, {top, (top + 3) % 4, 3, 0, 0, 0}};
  {
    // The left chain first: the quad is convex, so the chains never cross and need no swapping
    // row by row.
    const int a = (top + 1) % 4, b = (top + 3) % 4;
    const double cross = (static_cast<double>(q.x[a]) - q.x[top]) * (static_cast<double>(q.y[b]) - q.y[top]) -
                         (static_cast<double>(q.y[a]) - q.y[top]) * (static_cast<double>(q.x[b]) - q.x[top]);
    if (cross > 0) std::swap(chains[0], chains[1]);
  }
  {
    const int64_t y = (row << 16) + kFirstY + sub * kStepY;
    for (Chain& c : chains) {
      while (c.to != bottom && q.y[c.to] < y) {
        c.from = c.to;
        c.to = (c.to + c.dir) % 4;
      }
      aim(c, y);
    }
  }
  uint8_t* data = reinterpret_cast<uint8_t*>(pixman_image_get_data(coverage_));
  const int stride = pixman_image_get_stride(coverage_);
  for (int64_t r = row; r <= lastRow; ++r) {
    const int kBegin = r == row ? sub : 0, kEnd = r == lastRow ? lastSub : kRowsPerPixel - 1;
    const int64_t yRow = (r << 16) + kFirstY;
    uint8_t* out = data + static_cast<ptrdiff_t>(r - boxY0_) * stride + (qx0 - boxX0_);
    // Where quads drawn before have already covered the row wholly (the heart of a dense burst),
    // this one adds nothing: its chains only move on.
    const bool covered = Full(out, span);
    // The columns each chain's samples land in over this pixel row.
    int lo[2] = {INT_MAX, INT_MAX}, hi[2] = {INT_MIN, INT_MIN};
    for (int k = kBegin; k <= kEnd;) {
      const int64_t y = yRow + k * kStepY;
      int kLast = kEnd;
      for (Chain& c : chains) {
        if (c.to != bottom && q.y[c.to] < y) {
          while (c.to != bottom && q.y[c.to] < y) {
            c.from = c.to;
            c.to = (c.to + c.dir) % 4;
          }
          aim(c, y);
        }
        // The sample rows at or above the edge's lower corner stay on this edge.
        if (c.to != bottom) kLast = static_cast<int>(std::min<int64_t>(kLast, (q.y[c.to] - yRow) / kStepY));
      }
      const int count = kLast - k + 1;
      k = kLast + 1;
      if (covered) {
        for (Chain& c : chains) c.x += count * c.small;
        continue;
      }
      if (clamp)
        Walk<true>(chains[0].x, chains[0].small, chains[1].x, chains[1].small, count, even, odd, xMax, lo, hi);
      else
        Walk<false>(chains[0].x, chains[0].small, chains[1].x, chains[1].small, count, even, odd, xMax, lo, hi);
    }
    if (kEnd == kRowsPerPixel - 1) {
      // The step from a pixel's last sample row to the next pixel's first is a little longer.
      for (Chain& c : chains) c.x += c.big - c.small;
    }
    if (covered) continue;
    // A chain's samples reach one column right of where they lie; nothing is drawn past the row.
    const int first = std::min(lo[0], lo[1]), last = std::min(std::max(hi[0], hi[1]) + 1, span - 1);
    Sum(even, odd, out, first, last, room);
  }
}

}  // namespace engine
