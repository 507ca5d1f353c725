#include "fixedmath/FixedExpLogFunc.h"

#include "framework/LOG.h"

namespace GameLogic {

const FixedNumber FixedExpLogFunc::TEN = FixedNumber::FromBits(655360);
const FixedNumber FixedExpLogFunc::LIN10 = FixedNumber::FromBits(tables::kLn10Bits);
const FixedNumber FixedExpLogFunc::MAX_EXP_X = FixedNumber::FromBits(tables::kMaxExpBits);
const std::array<FixedNumber, 22> FixedExpLogFunc::EXP_TAB = FixedArray(tables::kExpWholeBits);

FixedNumber FixedExpLogFunc::Log(FixedNumber x) {
  // The series has no meaning at or below zero (at -1 it would divide by zero); answer as the
  // library answers its other bad arguments.
  if (x <= FixedNumber::Zero) {
    LOG::Error("对数的真数必须大于0，x=" + x.ToString(), true);
    return FixedNumber::Zero;
  }
  int n = 0;
  while (x > FixedNumber::One) {
    x = x / TEN;
    ++n;
  }
  return LIN10 * n + _ln(x);
}

FixedNumber FixedExpLogFunc::Log(FixedNumber x, FixedNumber newBase) {
  if (newBase > FixedNumber::Zero && newBase != FixedNumber::One) return Log(x) / Log(newBase);
  LOG::Error("对数的底必须大于0且不为1，newBase=" + newBase.ToString(), true);
  return FixedNumber::Zero;
}

FixedNumber FixedExpLogFunc::_ln(FixedNumber x) {
  if (x == FixedNumber::One) return FixedNumber::Zero;
  FixedNumber y = (x - 1) / (x + 1);
  FixedNumber y2 = y * y;
  FixedNumber sum = FixedNumber::Zero;
  FixedNumber q = FixedNumber::One;
  FixedNumber p = y;
  for (int i = 0; i < 20; ++i) {
    FixedNumber t = ((1 / q) * 2) * p;
    sum = sum + t;
    if (FixedNumber::Abs(t) <= FixedNumber::EPSILON) break;
    p = p * y2;
    q = q + 2;
  }
  return sum;
}

FixedNumber FixedExpLogFunc::Exp(FixedNumber x) {
  FixedNumber u = FixedNumber::Abs(x);
  // The most negative raw has no magnitude of its own (Abs keeps it negative); it is out of range too.
  if (u > MAX_EXP_X || u < FixedNumber::Zero) {
    LOG::Error("Exp的指数绝对值" + u.ToString() + "大于上限" + MAX_EXP_X.ToString() + ":", true);
    return FixedNumber::Zero;
  }
  int n = u.Floor();
  FixedNumber w = u - n;
  FixedNumber s = _exp(w) * EXP_TAB[static_cast<size_t>(n)];
  if (x < FixedNumber::Zero) s = 1 / s;
  return s;
}

FixedNumber FixedExpLogFunc::_exp(FixedNumber x) {
  FixedNumber sum = FixedNumber::One, p = FixedNumber::One, f = FixedNumber::One;
  for (int k = 1; k <= 10; ++k) {
    f = f * k;
    p = p * x;
    FixedNumber t = p / f;
    sum = sum + t;
    if (FixedNumber::Abs(t) <= FixedNumber::EPSILON) break;
  }
  return sum;
}

FixedNumber FixedExpLogFunc::Pow(FixedNumber a, FixedNumber x) { return Exp(Log(a) * x); }

}  // namespace GameLogic
