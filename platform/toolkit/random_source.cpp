/*
 * Steps a linear congruential generator and divides its 24-bit state by 2^24, giving values in [0,
 * 1): state 0 becomes 12820163, about 0.764.
 */
#include "toolkit/random_source.h"

namespace platform {

float RandomSource::Next() noexcept {
  constexpr std::uint64_t kMultiplier = 1140671485;
  constexpr std::uint64_t kIncrement = 12820163;
  constexpr std::uint64_t kModulus = 1u << 24;
  state_ = static_cast<std::uint32_t>((state_ * kMultiplier + kIncrement) % kModulus);
  return static_cast<float>(state_) / static_cast<float>(kModulus);
}

}  // namespace platform
