/*
 * Turns floats into thousandths (1.5f becomes 1500), sums them with 32-bit wraparound and prints
 * them through their float value.
 */
#include "fixedmath/VInt.h"

#include "fixedmath/FloatText.h"
#include "fixedmath/Wrap.h"

namespace GameLogic {

VInt::VInt(float f) : i(wrap::roundHalfEven<int>(static_cast<double>(f * 1000.0f))) {}
VInt operator+(VInt a, VInt b) { return wrap::add(a.i, b.i); }
VInt operator-(VInt a, VInt b) { return wrap::sub(a.i, b.i); }
std::string VInt::ToString() const { return FloatText(scalar()); }

}  // namespace GameLogic
