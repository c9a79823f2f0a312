#include "idle/x11/x11_idle.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace idle {
namespace {

using std::chrono::milliseconds;

// How often the server is asked while the session is idle, to see the first input after it.
constexpr milliseconds kWhileIdle{1000};

struct ConnectionEnd {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionEnd>;

bool HasExtension(xcb_connection_t* connection, const char* name) {
  const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
  xcb_query_extension_reply_t* reply =
      xcb_query_extension_reply(connection, xcb_query_extension(connection, length, name), nullptr);
  const bool present = reply != nullptr && reply->present != 0;
  std::free(reply);
  return present;
}

class X11Idle final : public IdleSource {
 public:
  X11Idle(Connection connection, xcb_window_t root)
      : connection_(std::move(connection)), root_(root) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  }

  void Watch(std::chrono::seconds after, IdleEvents events) override {
    after_ = after;
    events_ = std::move(events);
    Look();
  }

 private:
  // The server's time since the last input, or none once the server is gone.
  std::optional<milliseconds> SinceInput() {
    xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(
        connection_.get(), xcb_screensaver_query_info(connection_.get(), root_), nullptr);
    if (reply == nullptr) return std::nullopt;
    const milliseconds since{reply->ms_since_user_input};
    std::free(reply);
    return since;
  }

  // Idle is told once the time since the input reaches the delay, active once it falls again;
  // until idle, the server is asked again only when the delay could first have passed.
  void Look() {
    const std::optional<milliseconds> since = SinceInput();
    if (!since) {
      if (events_.lost) events_.lost("the X server is gone");
      return;
    }
    if (idle_ && *since < last_) {
      idle_ = false;
      events_.active();
    }
    last_ = *since;
    if (!idle_ && *since >= after_) {
      idle_ = true;
      events_.idle();
    }
    timer_.start(idle_ ? kWhileIdle : std::max(milliseconds{1}, milliseconds{after_} - *since));
  }

  Connection connection_;
  xcb_window_t root_;
  QTimer timer_;
  std::chrono::seconds after_{};
  IdleEvents events_;
  bool idle_ = false;
  milliseconds last_{};
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11Idle() {
  if (std::getenv("DISPLAY") == nullptr) return nullptr;
  int screen_number = 0;
  Connection connection(xcb_connect(nullptr, &screen_number));
  if (xcb_connection_has_error(connection.get()) != 0) return nullptr;
  if (!HasExtension(connection.get(), "MIT-SCREEN-SAVER") ||
      HasExtension(connection.get(), "XWAYLAND")) {
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int k = 0; k < screen_number && screens.rem > 0; ++k) xcb_screen_next(&screens);
  if (screens.rem == 0) return nullptr;
  const xcb_window_t root = screens.data->root;
  return std::make_unique<X11Idle>(std::move(connection), root);
}

}  // namespace idle
