#pragma once
// Natural and any-base logarithm, exponent and power from short series and a table of whole
// powers of e, in FixedNumber arithmetic with its rounding.
#include <array>

#include "fixedmath/FixedNumber.h"

namespace GameLogic {

class FixedExpLogFunc {
 public:
  static const FixedNumber TEN;
  static const FixedNumber LIN10;      // ln 10
  static const FixedNumber MAX_EXP_X;  // ln 2^31: the largest exponent magnitude Exp accepts
  // e^k for the whole exponents k = 0..21.
  static const std::array<FixedNumber, 22> EXP_TAB;

  // A non-positive argument logs an error and gives Zero.
  static FixedNumber Log(FixedNumber x);
  // A base not above zero, or equal to one, logs an error and gives Zero.
  static FixedNumber Log(FixedNumber x, FixedNumber newBase);
  // |x| above MAX_EXP_X logs an error and gives Zero.
  static FixedNumber Exp(FixedNumber x);
  static FixedNumber Pow(FixedNumber a, FixedNumber x);
  // Series of 2·artanh((x - 1) / (x + 1)), meant for 0 < x <= 1, at most 20 terms.
  static FixedNumber _ln(FixedNumber x);
  // Taylor series of e^x, meant for 0 <= x < 1, at most 10 terms.
  static FixedNumber _exp(FixedNumber x);
};

}  // namespace GameLogic
