#pragma once

#include <QPoint>
#include <chrono>
#include <optional>

namespace platform::qt {

// Where, in the compositor's space, the output the user is on begins: the compositor places an
// invisible surface of a shell's background layer there and says which output it entered. None
// when the compositor offers no such layers or output places, or gives no answer within the
// limit.
std::optional<QPoint> FocusedOutputOrigin(std::chrono::milliseconds limit);

}  // namespace platform::qt
