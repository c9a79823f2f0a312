#include "idle/wayland/wayland_idle.h"

#include <wayland-client.h>

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "idle/wayland/idle_protocols.h"

namespace idle {
namespace {

struct DisplayEnd {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
using Display = std::unique_ptr<wl_display, DisplayEnd>;

enum class Protocol { kExtIdleNotify, kKdeIdle };

void Destroy(wl_proxy* proxy, std::uint32_t opcode) {
  wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy),
                         WL_MARSHAL_FLAG_DESTROY);
}

class WaylandIdle final : public IdleSource {
 public:
  WaylandIdle(Display display, wl_seat* seat, wl_proxy* manager, Protocol protocol)
      : display_(std::move(display)),
        seat_(seat),
        manager_(manager),
        protocol_(protocol),
        readable_(wl_display_get_fd(display_.get()), QSocketNotifier::Read) {
    QObject::connect(&readable_, &QSocketNotifier::activated, [this] { Read(); });
    // Before the loop sleeps, what was asked is sent, and any event read but not yet handed out
    // (for which the socket is readable no more) reaches its listener.
    dispatching_ =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [this] { Dispatch(); });
  }

  ~WaylandIdle() override {
    QObject::disconnect(dispatching_);
    if (protocol_ == Protocol::kExtIdleNotify) {
      if (notice_ != nullptr) Destroy(notice_, protocols::kNotificationDestroy);
      Destroy(manager_, protocols::kNotifierDestroy);
    } else {
      if (notice_ != nullptr) Destroy(notice_, protocols::kTimeoutRelease);
      wl_proxy_destroy(manager_);  // org_kde_kwin_idle has no request to end it
    }
    wl_seat_destroy(seat_);
    wl_display_flush(display_.get());
  }

  WaylandIdle(const WaylandIdle&) = delete;
  WaylandIdle& operator=(const WaylandIdle&) = delete;

  void Watch(std::chrono::seconds after, IdleEvents events) override {
    events_ = std::move(events);
    // The longest delay zunk-idle takes, a day, is far within the protocols' 32-bit milliseconds.
    const auto timeout = static_cast<std::uint32_t>(std::chrono::milliseconds(after).count());
    const std::uint32_t version = wl_proxy_get_version(manager_);
    notice_ = protocol_ == Protocol::kExtIdleNotify
                  ? wl_proxy_marshal_flags(manager_, protocols::kGetIdleNotification,
                                           &protocols::kIdleNotification, version, 0, nullptr,
                                           timeout, seat_)
                  : wl_proxy_marshal_flags(manager_, protocols::kGetIdleTimeout,
                                           &protocols::kKdeIdleTimeout, version, 0, nullptr, seat_,
                                           timeout);
    if (notice_ == nullptr) return Lose();
    wl_proxy_add_listener(
        notice_, reinterpret_cast<void (**)()>(const_cast<protocols::NoticeListener*>(&kNotice)),
        this);
    Dispatch();
  }

 private:
  static const protocols::NoticeListener kNotice;

  // libwayland's way to read a connection: events already queued are handed out first, then
  // what the socket holds is read and handed out.
  void Read() {
    if (lost_) return;
    wl_display* display = display_.get();
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return Lose();
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) Lose();
  }

  // A few requests in all: the socket's buffer never fills, so a flush that must wait (EAGAIN)
  // is only tried again at the next turn of the loop.
  void Dispatch() {
    if (lost_) return;
    wl_display* display = display_.get();
    if (wl_display_dispatch_pending(display) < 0 ||
        (wl_display_flush(display) < 0 && errno != EAGAIN)) {
      Lose();
    }
  }

  // The compositor ended, or closed the connection on an error: it is told once, and the socket,
  // readable for good, is no more watched.
  void Lose() {
    if (lost_) return;
    lost_ = true;
    readable_.setEnabled(false);
    if (events_.lost) events_.lost("the Wayland compositor is gone");
  }

  void Idled() { events_.idle(); }
  void Resumed() { events_.active(); }

  Display display_;
  wl_seat* seat_;
  wl_proxy* manager_;  // ext_idle_notifier_v1 or org_kde_kwin_idle
  Protocol protocol_;
  wl_proxy* notice_ = nullptr;  // its notification or timeout
  QSocketNotifier readable_;
  QMetaObject::Connection dispatching_;
  IdleEvents events_;
  bool lost_ = false;
};

const protocols::NoticeListener WaylandIdle::kNotice{
    .idle = [](void* data, wl_proxy*) { static_cast<WaylandIdle*>(data)->Idled(); },
    .resumed = [](void* data, wl_proxy*) { static_cast<WaylandIdle*>(data)->Resumed(); }};

// The registry's names of the globals zunk-idle binds, the first of each.
struct Offered {
  std::optional<std::uint32_t> seat, notifier, kde_idle;
};

void Announced(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& offered = *static_cast<Offered*>(data);
  const auto take = [&](const wl_interface& wanted, std::optional<std::uint32_t>& slot) {
    if (!slot && std::strcmp(interface, wanted.name) == 0) slot = name;
  };
  take(wl_seat_interface, offered.seat);
  take(protocols::kIdleNotifier, offered.notifier);
  take(protocols::kKdeIdle, offered.kde_idle);
}

void Withdrawn(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistry{&Announced, &Withdrawn};

}  // namespace

std::unique_ptr<IdleSource> OpenWaylandIdle() {
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if (socket == nullptr || *socket == '\0') return nullptr;
  Display display(wl_display_connect(nullptr));
  if (display == nullptr) return nullptr;
  wl_registry* registry = wl_display_get_registry(display.get());
  Offered offered;
  wl_registry_add_listener(registry, &kRegistry, &offered);
  std::unique_ptr<IdleSource> source;
  if (wl_display_roundtrip(display.get()) >= 0 && offered.seat &&
      (offered.notifier || offered.kde_idle)) {
    const Protocol protocol = offered.notifier ? Protocol::kExtIdleNotify : Protocol::kKdeIdle;
    auto* seat =
        static_cast<wl_seat*>(wl_registry_bind(registry, *offered.seat, &wl_seat_interface, 1));
    auto* manager = static_cast<wl_proxy*>(
        protocol == Protocol::kExtIdleNotify
            ? wl_registry_bind(registry, *offered.notifier, &protocols::kIdleNotifier, 1)
            : wl_registry_bind(registry, *offered.kde_idle, &protocols::kKdeIdle, 1));
    source = std::make_unique<WaylandIdle>(std::move(display), seat, manager, protocol);
  }
  wl_registry_destroy(registry);
  return source;
}

}  // namespace idle
