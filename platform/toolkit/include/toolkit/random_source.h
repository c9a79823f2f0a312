#pragma once

#include <cstdint>

namespace platform {

// The toolkit's random source: a 24-bit linear congruential generator that starts from the same
// state on every run, so that a run can be replayed draw for draw. The program never seeds it.
class RandomSource {
 public:
  // The next draw, 0 <= r < 1, exact in single precision (24 bits).
  float Next() noexcept;

 private:
  std::uint32_t state_ = 327680;
};

}  // namespace platform
