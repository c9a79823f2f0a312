#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/numbers.h"

namespace platform {

// A group of like controls addressed by a 16-bit index, built once with its window. An index
// beyond 16 bits raises ErrorCode::Overflow; one outside the array's bounds raises
// ErrorCode::SubscriptOutOfRange.
template <typename Control>
class ControlArray {
 public:
  // make(index) builds the member with that index.
  template <typename Make>
  ControlArray(std::int16_t lower, std::int16_t upper, Make make) : lower_(lower) {
    members_.reserve(static_cast<std::size_t>(upper - lower + 1));
    for (std::int32_t index = lower; index <= upper; ++index) {
      members_.push_back(make(static_cast<std::int16_t>(index)));
    }
  }

  Control& operator()(std::int32_t index) { return members_[Offset(index)]; }
  const Control& operator()(std::int32_t index) const { return members_[Offset(index)]; }

  std::int16_t LBound() const noexcept { return lower_; }
  std::int16_t UBound() const noexcept {
    return static_cast<std::int16_t>(lower_ + static_cast<std::int32_t>(members_.size()) - 1);
  }

 private:
  std::size_t Offset(std::int32_t index) const {
    const std::int16_t member = ToInt16(index);
    if (member < LBound() || member > UBound()) throw ToolkitError(ErrorCode::SubscriptOutOfRange);
    return static_cast<std::size_t>(member - lower_);
  }

  std::int16_t lower_;
  std::vector<Control> members_;
};

}  // namespace platform
