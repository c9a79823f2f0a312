// A window that holds the idle back, as a video player does while it plays: a visible surface
// with an idle inhibitor of idle-inhibit-unstable-v1 on it. It says "inhibiting" once the
// compositor has both, and holds them until its standard input closes or SIGTERM comes.
//
// usage: idle-inhibitor (on the compositor WAYLAND_DISPLAY names)
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "bench/wayland/shm_buffer.h"
#include "bench/wayland/xdg_shell.h"

namespace {

namespace xdg = bench::xdg;

// idle-inhibit-unstable-v1, described here as xdg-shell is: Debian ships no client code for it.
const wl_interface* kNoObjects[] = {nullptr};
const wl_message kInhibitorRequests[] = {{"destroy", "", kNoObjects}};
const wl_interface kInhibitor{"zwp_idle_inhibitor_v1", 1, 1, kInhibitorRequests, 0, nullptr};
const wl_interface* kCreateInhibitorTypes[] = {&kInhibitor, &wl_surface_interface};
const wl_message kInhibitManagerRequests[] = {
    {"destroy", "", kNoObjects},
    {"create_inhibitor", "no", kCreateInhibitorTypes},
};
const wl_interface kInhibitManager{"zwp_idle_inhibit_manager_v1", 1, 2,
                                   kInhibitManagerRequests,       0, nullptr};
enum : std::uint32_t { kDestroy = 0, kCreateInhibitor = 1 };

// Where the compositor gives the window no size of its own.
constexpr std::int32_t kWidth = 320, kHeight = 240;

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_proxy* wm_base = nullptr;
  wl_proxy* inhibit_manager = nullptr;
  std::int32_t width = 0, height = 0;  // as the compositor configured the window
  bool configured = false;
  bool closed = false;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
  auto& client = *static_cast<Client*>(data);
  const auto is = [interface](const wl_interface& wanted) {
    return std::strcmp(interface, wanted.name) == 0;
  };
  const auto bind = [&](const wl_interface& wanted, std::uint32_t version) {
    return wl_registry_bind(registry, name, &wanted, version);
  };
  if (is(wl_compositor_interface) && client.compositor == nullptr) {
    client.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 1));
  } else if (is(wl_shm_interface) && client.shm == nullptr) {
    client.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
  } else if (is(xdg::kWmBase) && client.wm_base == nullptr) {
    client.wm_base = static_cast<wl_proxy*>(bind(xdg::kWmBase, 1));
  } else if (is(kInhibitManager) && client.inhibit_manager == nullptr) {
    client.inhibit_manager = static_cast<wl_proxy*>(bind(kInhibitManager, 1));
  }
}

const wl_registry_listener kRegistry{.global = Announced,
                                     .global_remove = [](void*, wl_registry*, std::uint32_t) {}};

const xdg::WmBaseListener kWmBase{.ping = [](void*, wl_proxy* base, std::uint32_t serial) {
  wl_proxy_marshal_flags(base, xdg::kPong, nullptr, 1, 0, serial);
}};

// The window keeps its first picture whatever size the compositor asks for later.
const xdg::SurfaceListener kXdgSurface{
    .configure = [](void* data, wl_proxy* surface, std::uint32_t serial) {
      wl_proxy_marshal_flags(surface, xdg::kAckConfigure, nullptr, 1, 0, serial);
      static_cast<Client*>(data)->configured = true;
    }};

const xdg::ToplevelListener kToplevel{
    .configure =
        [](void* data, wl_proxy*, std::int32_t width, std::int32_t height, wl_array*) {
          auto& client = *static_cast<Client*>(data);
          if (client.configured || width <= 0 || height <= 0) return;
          client.width = width;
          client.height = height;
        },
    .close = [](void* data, wl_proxy*) { static_cast<Client*>(data)->closed = true; }};

int Fail(const char* why) {
  std::fprintf(stderr, "idle-inhibitor: %s\n", why);
  return 1;
}

// Until the input closes, SIGTERM or SIGINT comes (on `signals`), or the compositor closes the
// window; false if the connection broke.
bool Hold(wl_display* display, int signals, const Client& client) {
  std::array<pollfd, 3> watched{
      {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}}};
  while (!client.closed) {
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    wl_display_flush(display);
    if (poll(watched.data(), watched.size(), -1) < 0) {
      wl_display_cancel_read(display);
      continue;  // a signal other than the blocked ones
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (wl_display_read_events(display) < 0) return false;
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) return false;
    if (watched[1].revents != 0) {
      std::array<char, 256> discarded{};
      if (read(STDIN_FILENO, discarded.data(), discarded.size()) <= 0) return true;
    }
    if (watched[2].revents != 0) return true;
  }
  return true;
}

}  // namespace

int main() {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  sigprocmask(SIG_BLOCK, &ending, nullptr);
  const int signals = signalfd(-1, &ending, SFD_CLOEXEC);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return Fail("no Wayland display");
  Client client;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &client);
  wl_display_roundtrip(display);
  if (client.compositor == nullptr || client.shm == nullptr || client.wm_base == nullptr ||
      client.inhibit_manager == nullptr) {
    return Fail("the compositor lacks wl_compositor, wl_shm, xdg_wm_base or an idle inhibitor");
  }
  xdg::Listen(client.wm_base, kWmBase, nullptr);
  wl_surface* surface = wl_compositor_create_surface(client.compositor);
  wl_proxy* xdg_surface = wl_proxy_marshal_flags(client.wm_base, xdg::kGetSurface, &xdg::kSurface,
                                                 1, 0, nullptr, surface);
  xdg::Listen(xdg_surface, kXdgSurface, &client);
  wl_proxy* toplevel =
      wl_proxy_marshal_flags(xdg_surface, xdg::kGetToplevel, &xdg::kToplevel, 1, 0, nullptr);
  xdg::Listen(toplevel, kToplevel, &client);
  wl_proxy_marshal_flags(toplevel, xdg::kSetTitle, nullptr, 1, 0, "idle inhibitor");
  wl_surface_commit(surface);
  while (!client.configured) {
    if (wl_display_dispatch(display) < 0) return Fail("the compositor went");
  }
  std::optional<bench::ShmBuffer> picture;
  picture.emplace(client.shm, client.width > 0 ? client.width : kWidth,
                  client.height > 0 ? client.height : kHeight);
  picture->AttachTo(surface);
  wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(surface);
  wl_proxy* inhibitor = wl_proxy_marshal_flags(client.inhibit_manager, kCreateInhibitor,
                                               &kInhibitor, 1, 0, nullptr, surface);
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor went");
  std::puts("inhibiting");
  std::fflush(stdout);
  const bool held = Hold(display, signals, client);
  // The inhibitor goes first, and the compositor has heard of it before this program ends.
  wl_proxy_marshal_flags(inhibitor, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  // Every proxy before the connection, each of these by its destroy request (opcode 0).
  picture.reset();
  for (wl_proxy* proxy : {toplevel, xdg_surface, client.wm_base, client.inhibit_manager}) {
    wl_proxy_marshal_flags(proxy, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  }
  wl_surface_destroy(surface);
  wl_shm_destroy(client.shm);
  wl_compositor_destroy(client.compositor);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return held ? 0 : Fail("the compositor went");
}
