#pragma once

namespace platform::qt {

// The logical dots per inch real screens have. A setting beyond them (QT_FONT_DPI=2, an Xft.dpi of
// 10000) would size the dialog, its font and Qt's message boxes to nothing or far past the screen.
inline constexpr int kLeastDpi = 48;
inline constexpr int kMostDpi = 480;

// The nearest dots per inch in that range, whole.
int DpiInRange(double dpi);

// Before the application is built, so that Qt sizes its fonts, styles and message boxes from
// dots per inch in range too: QT_FONT_DPI, or where it is not set the X server's Xft.dpi (which Qt
// would read), brought into range as QT_FONT_DPI.
void BringDpiIntoRange();

}  // namespace platform::qt
