#pragma once

#include <cstdint>

namespace platform {

// The toolkit's numeric conversions; each raises ErrorCode::Overflow where the value cannot be
// held, as the program's arithmetic relies on.

// The largest integer not above v.
double Floor(double v) noexcept;

// v rounded to the nearest 32-bit signed integer, a tie going to the even one.
std::int32_t Nearest(double v);

// v as a 16-bit signed integer.
std::int16_t ToInt16(std::int32_t v);

// v rounded to single precision.
float ToSingle(double v);

// The 32-bit signed sum a + b.
std::int32_t Add(std::int32_t a, std::int32_t b);

// numerator / denominator rounded to single precision; ErrorCode::DivisionByZero for a zero
// denominator.
float Divide(float numerator, float denominator);

}  // namespace platform
