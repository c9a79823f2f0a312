#pragma once

#include <QDBusConnection>
#include <chrono>

namespace platform::qt {

// The desktop's stored answer to whether programs outside a sandbox may take screenshots without
// a prompt. GNOME's desktop portal asks the user before the first such screenshot, on screen,
// and keeps the answer in the portal's permission store for every such program at once.
enum class ScreenshotPermission {
  kYes,
  kNo,
  kNotAsked,  // a screenshot now would put the question on the screen
  kUnknown,   // a desktop that does not ask, or no store answers: the portal alone decides
};

ScreenshotPermission StoredScreenshotPermission(const QDBusConnection& bus,
                                                std::chrono::milliseconds limit);

}  // namespace platform::qt
