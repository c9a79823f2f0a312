/*
 * Keeps the dots per inch that Qt will size text by between kLeastDpi and kMostDpi, by setting
 * QT_FONT_DPI for this process when the value found lies outside them. The value comes from
 * QT_FONT_DPI itself or else from the X server's resource text, which is read over a short-lived
 * connection and searched line by line. A value already in range leaves the environment as it was.
 */
#include "qt/screen_dpi.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qt/x11/xcb_connection.h"

namespace platform::qt {
namespace {

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The X resources on the root window of the screen DISPLAY names, as xrdb keeps them: one
// "name:\tvalue" a line. Empty where there is no server or none are set.
std::string Resources() {
  int number = 0;
  // xcb_connect gives an object even when it fails, so the error has to be asked for and the
  // object disconnected either way.
  const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &number));
  if (xcb_connection_has_error(connection.get()) != 0) return {};
  auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (; screen.rem != 0 && number > 0; --number) xcb_screen_next(&screen);
  if (screen.rem == 0) return {};
  const ReplyOf<xcb_get_property_reply_t> property(xcb_get_property_reply(
      connection.get(),
      xcb_get_property(connection.get(), 0, screen.data->root, XCB_ATOM_RESOURCE_MANAGER,
                       XCB_ATOM_STRING, 0, UINT32_MAX / 4),
      nullptr));
  if (property == nullptr) return {};
  return {static_cast<const char*>(xcb_get_property_value(property.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(property.get()))};
}

// Xft.dpi as Qt takes it: a whole number, and only above zero.
std::optional<int> XftDpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:\t";
  for (std::size_t start = 0; start < resources.size();) {
    const std::size_t end = std::min(resources.find('\n', start), resources.size());
    const std::string_view line = resources.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(kName)) continue;
    const std::string_view value = line.substr(kName.size());
    int dpi = 0;
    const auto [past, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    // The number must fill the value: 96 is taken, 96.5 is not, and the search goes on with the
    // next line.
    if (error == std::errc() && past == value.data() + value.size() && dpi > 0) return dpi;
  }
  return std::nullopt;
}

}  // namespace

int DpiInRange(double dpi) {
  return static_cast<int>(std::lround(std::clamp(dpi, double{kLeastDpi}, double{kMostDpi})));
}

void BringDpiIntoRange() {
  // Unset, not a number or not above zero: each leads to Xft.dpi.
  const int forced = qEnvironmentVariableIntValue("QT_FONT_DPI");
  const std::optional<int> dpi = forced > 0 ? std::optional(forced) : XftDpi(Resources());
  // An Xft.dpi of 10000 is set as 480, while 96 equals its clamped self and nothing is set.
  if (dpi && DpiInRange(*dpi) != *dpi) qputenv("QT_FONT_DPI", QByteArray::number(DpiInRange(*dpi)));
}

}  // namespace platform::qt
