/*
 * Checked conversions and arithmetic: apart from Floor, each throws a ToolkitError where a plain
 * cast or operator would overflow. Divide gets its range check from ToSingle.
 */
#include "toolkit/numbers.h"

#include <cmath>
#include <limits>

#include "toolkit/error.h"

namespace platform {

double Floor(double v) noexcept {
  return std::floor(v);
}

std::int32_t Nearest(double v) {
  // The default rounding mode rounds halfway cases to even.
  const double rounded = std::nearbyint(v);
  // Written as a negated range test so that NaN, which fails every comparison, also raises
  // Overflow. Ties such as 2.5 give 2 and 3.5 gives 4.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw ToolkitError(ErrorCode::Overflow);
  }
  return static_cast<std::int32_t>(rounded);
}

std::int16_t ToInt16(std::int32_t v) {
  if (v < std::numeric_limits<std::int16_t>::min() ||
      v > std::numeric_limits<std::int16_t>::max()) {
    throw ToolkitError(ErrorCode::Overflow);
  }
  return static_cast<std::int16_t>(v);
}

float ToSingle(double v) {
  const auto single = static_cast<float>(v);
  // Only a finite value that becomes infinite is an overflow; infinities and NaN pass through.
  if (std::isinf(single) && !std::isinf(v)) throw ToolkitError(ErrorCode::Overflow);
  return single;
}

std::int32_t Add(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw ToolkitError(ErrorCode::Overflow);
  return sum;
}

float Divide(float numerator, float denominator) {
  // Negative zero compares equal too, and 0 / 0 also raises DivisionByZero.
  if (denominator == 0.0f) throw ToolkitError(ErrorCode::DivisionByZero);
  return ToSingle(static_cast<double>(numerator) / static_cast<double>(denominator));
}

}  // namespace platform
