#pragma once

#include <wayland-client.h>

#include <cstdint>

// The two idle protocols zunk-idle speaks, described here because Debian ships no client code
// for them: ext-idle-notify-v1 and KDE's older org_kde_kwin_idle, which wlroots offers too.
namespace idle::protocols {

extern const wl_interface kIdleNotifier;      // ext_idle_notifier_v1
extern const wl_interface kIdleNotification;  // ext_idle_notification_v1
extern const wl_interface kKdeIdle;           // org_kde_kwin_idle
extern const wl_interface kKdeIdleTimeout;    // org_kde_kwin_idle_timeout

// Request numbers, as each protocol numbers them.
enum IdleNotifierRequest : std::uint32_t { kNotifierDestroy = 0, kGetIdleNotification = 1 };
enum IdleNotificationRequest : std::uint32_t { kNotificationDestroy = 0 };
enum KdeIdleRequest : std::uint32_t { kGetIdleTimeout = 0 };
enum KdeIdleTimeoutRequest : std::uint32_t { kTimeoutRelease = 0 };

// The events of a notification and of a KDE timeout alike: idle(d), then resumed.
struct NoticeListener {
  void (*idle)(void* data, wl_proxy* notice);
  void (*resumed)(void* data, wl_proxy* notice);
};

}  // namespace idle::protocols
