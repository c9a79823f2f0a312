#pragma once

#include <QPoint>
#include <QString>
#include <chrono>
#include <optional>

namespace platform::qt {

struct OutputPlace {
  QString name;   // empty where the compositor names no outputs
  QPoint origin;  // in the compositor's space
};

// The output the user is on: the compositor places an invisible surface of a shell's background
// layer there and says which output it entered. None when the compositor offers no such layers
// or output places, or gives no answer within the limit.
std::optional<OutputPlace> FocusedOutput(std::chrono::milliseconds limit);

}  // namespace platform::qt
