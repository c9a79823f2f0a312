#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/error.h"

namespace platform {

// A fixed array with declared bounds, as the language's arrays are: every access checks the index
// and an index outside Lower..Upper raises ErrorCode::SubscriptOutOfRange and touches nothing.
template <typename T, std::int32_t Lower, std::int32_t Upper>
class BoundedArray {
 public:
  static_assert(Lower <= Upper);

  T& operator()(std::int32_t index) { return items_[Offset(index)]; }
  const T& operator()(std::int32_t index) const { return items_[Offset(index)]; }

  static constexpr std::int32_t LBound() noexcept { return Lower; }
  static constexpr std::int32_t UBound() noexcept { return Upper; }

 private:
  static std::size_t Offset(std::int32_t index) {
    if (index < Lower || index > Upper) throw ToolkitError(ErrorCode::SubscriptOutOfRange);
    return static_cast<std::size_t>(index - Lower);
  }

  std::array<T, static_cast<std::size_t>(Upper - Lower + 1)> items_{};
};

}  // namespace platform
