/*
 * Reads sine from a first-quadrant table, folding the other quadrants onto it by symmetry, and
 * derives cosine and arccosine from sine and arcsine. Arcsine searches the same table backwards,
 * which relies on its entries rising with the degree.
 */
#include "fixedmath/FixedTriFunc.h"

namespace GameLogic {

const std::array<FixedNumber, 91> FixedTriFunc::SIN_TAB = FixedArray(tables::kSinDegreeBits);

FixedNumber FixedTriFunc::Sin(FixedNumber radian) {
  FixedNumber degrees = (radian * TAB_N) / (FixedNumber::PI * 2);
  int b = degrees.RoundToInt();
  // Brings negative and full-turn degrees into 0..359: -30 becomes 330 and 360 becomes 0.
  if (b < 0 || b >= TAB_N) b = ((b % TAB_N) + TAB_N) % TAB_N;
  constexpr int quarter = TAB_N / 4, half = TAB_N / 2, threeQuarters = TAB_N * 3 / 4;
  if (b < quarter) return SIN_TAB[b];
  // Degree 150 reads entry 30, while 210 and 330 read it negated.
  if (b < half) return SIN_TAB[half - b];
  if (b < threeQuarters) return -SIN_TAB[b - half];
  return -SIN_TAB[TAB_N - b];
}

FixedNumber FixedTriFunc::Cos(FixedNumber radian) { return Sin(radian + FixedNumber::PI / 2); }

FixedNumber FixedTriFunc::Asin_Angle(FixedNumber x) {
  FixedNumber c = FixedNumber::Clamp(x, -FixedNumber::One, FixedNumber::One);
  int k = Asin_Angle_BinarySearch(0, 90, FixedNumber::Abs(c));
  FixedNumber degrees(k);
  return c < FixedNumber::Zero ? -degrees : degrees;
}

FixedNumber FixedTriFunc::Acos_Angle(FixedNumber x) {
  FixedNumber c = FixedNumber::Clamp(x, -FixedNumber::One, FixedNumber::One);
  return FixedNumber(90) - Asin_Angle(c);
}

int FixedTriFunc::Asin_Angle_BinarySearch(int start_index, int end_index, FixedNumber x) {
  if (end_index - start_index > 1) {
    int mid = (start_index + end_index) / 2;
    if (SIN_TAB[mid] < x) return Asin_Angle_BinarySearch(mid, end_index, x);
    return Asin_Angle_BinarySearch(start_index, mid, x);
  }
  // Two neighbouring degrees remain, and the midpoint of their sines decides between them.
  FixedNumber m = (SIN_TAB[start_index] + SIN_TAB[end_index]) / 2;
  return x > m ? end_index : start_index;
}

}  // namespace GameLogic
