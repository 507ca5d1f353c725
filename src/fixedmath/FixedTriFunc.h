#pragma once
// Sine and cosine from a one-degree table and arcsine/arccosine in whole degrees, all in
// FixedNumber arithmetic so the results are the same bits everywhere.
#include <array>

#include "fixedmath/FixedNumber.h"

namespace GameLogic {

class FixedTriFunc {
 public:
  static constexpr int TAB_N = 360;
  // Sine of k whole degrees, k = 0..90.
  static const std::array<FixedNumber, 91> SIN_TAB;

  // Angle in radians, read at its nearest whole degree; no interpolation.
  static FixedNumber Sin(FixedNumber radian);
  static FixedNumber Cos(FixedNumber radian);
  // Whole degrees, -90..90 and 0..180; arguments outside [-1, 1] are clamped.
  static FixedNumber Asin_Angle(FixedNumber x);
  static FixedNumber Acos_Angle(FixedNumber x);
  // The degree in [start_index, end_index] whose table sine lies nearest x (x >= 0); a value
  // exactly between two entries gives the lower degree.
  static int Asin_Angle_BinarySearch(int start_index, int end_index, FixedNumber x);
};

}  // namespace GameLogic
