#pragma once

#include <QImage>
#include <QString>
#include <chrono>

namespace platform::qt {

// What the desktop portal answered to a request for a screenshot.
struct PortalShot {
  QImage image;     // the whole desktop; null when the portal gave none
  QString failure;  // why there is no image, naming the step that failed
};

// Whether the desktop may put its question (may programs take screenshots?) on the screen for
// a request: only while somebody is there to answer it. Unasked, the request is made only where
// the desktop's stored answer is yes, or where no store answers and the portal alone decides;
// asked, it is made only while the question is still open, for the question's sake.
enum class PortalQuestion { kNeverAsk, kAskIfUnanswered };

// The whole desktop from the session's screenshot portal, asked for without a prompt, since a
// Wayland compositor shows the screen to no client. The conversation runs on a thread of its
// own, on a connection of its own to the bus at `bus_address` (empty: the session bus), while
// the calling thread only waits, so that nothing of the caller's runs meanwhile: no timer, no
// window's event. One limit bounds all of it, from connecting to the bus to reading the file;
// a portal that leaves the bus ends the wait at once. A request left unanswered is withdrawn.
// The file is taken as TakePortalFile says.
PortalShot TakePortalScreenshot(const QString& bus_address, std::chrono::milliseconds limit,
                                PortalQuestion question = PortalQuestion::kNeverAsk);

}  // namespace platform::qt
