#pragma once

#include <wayland-client.h>

#include <cstdint>

// The few messages of xdg-shell's first version that a full-screen window needs, described here
// because Debian 12 installs no client code for the protocol.
namespace bench::xdg {

extern const wl_interface kWmBase;    // xdg_wm_base
extern const wl_interface kSurface;   // xdg_surface
extern const wl_interface kToplevel;  // xdg_toplevel

// Request numbers, as the protocol numbers them.
enum WmBaseRequest : std::uint32_t { kGetSurface = 2, kPong = 3 };
enum SurfaceRequest : std::uint32_t { kGetToplevel = 1, kAckConfigure = 4 };
enum ToplevelRequest : std::uint32_t { kSetTitle = 2, kSetFullscreen = 11 };

struct WmBaseListener {
  void (*ping)(void* data, wl_proxy* base, std::uint32_t serial);
};

struct SurfaceListener {
  void (*configure)(void* data, wl_proxy* surface, std::uint32_t serial);
};

struct ToplevelListener {
  void (*configure)(void* data, wl_proxy* toplevel, std::int32_t width, std::int32_t height,
                    wl_array* states);
  void (*close)(void* data, wl_proxy* toplevel);
};

// Wayland takes any listener as a table of functions it does not change.
template <typename Listener>
void Listen(wl_proxy* proxy, const Listener& listener, void* data) {
  wl_proxy_add_listener(proxy, reinterpret_cast<void (**)()>(const_cast<Listener*>(&listener)),
                        data);
}

}  // namespace bench::xdg
