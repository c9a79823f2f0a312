/*
 * Runs a full-screen Wayland window from binding the globals to the key press or close that ends
 * it. The constructor collects the globals, and Run shows the window and then alternates between
 * drawing and dispatching events. The listeners draw nothing themselves: they set sizes and flags
 * on the Window, which the loops in Show and Run read after each dispatch. Each commit asks for
 * one frame callback, whose arrival permits the next step, so the compositor sets the pace.
 */
#include "bench/wayland/window.h"

#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "bench/wayland/xdg_shell.h"

namespace bench {
namespace {

template <typename T>
T* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
              std::uint32_t version) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

// The serial goes back unchanged, which is how the compositor matches the pong to its ping; a
// client that stays silent may be treated as hung.
const xdg::WmBaseListener kWmBase{.ping = [](void*, wl_proxy* base, std::uint32_t serial) {
  wl_proxy_marshal_flags(base, xdg::kPong, nullptr, 1, 0, serial);
}};

const xdg::SurfaceListener kXdgSurface{
    .configure = [](void* data, wl_proxy* surface, std::uint32_t serial) {
      // The configure must be acknowledged before the commit that answers it. The data is the
      // window's configured_ flag, handed over in Show, and setting it ends the wait there.
      wl_proxy_marshal_flags(surface, xdg::kAckConfigure, nullptr, 1, 0, serial);
      *static_cast<bool*>(data) = true;
    }};

}  // namespace

const wl_registry_listener Window::kRegistry{
    .global = [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                 std::uint32_t) { static_cast<Window*>(data)->Bind(registry, name, interface); },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {}};

const wl_output_listener Window::kOutput{
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t) {
          auto* window = static_cast<Window*>(data);
          // The mode is only a fallback size; once the window is configured its buffers have their
          // size, and a later mode must not change it.
          if ((flags & WL_OUTPUT_MODE_CURRENT) != 0 && !window->configured_) {
            window->width_ = width;
            window->height_ = height;
          }
        },
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, std::int32_t) {}};

const xdg::ToplevelListener Window::kToplevel{
    .configure =
        [](void* data, wl_proxy*, std::int32_t width, std::int32_t height, wl_array*) {
          auto* window = static_cast<Window*>(data);
          // A zero width or height leaves the choice to the client, so the output's mode stands.
          // The toplevel's configure comes before the xdg_surface's, so configured_ is still false
          // for the first one; later sizes are ignored because buffers and squares are made only
          // once.
          if (window->configured_ || width <= 0 || height <= 0) return;
          window->width_ = width;
          window->height_ = height;
        },
    .close = [](void* data, wl_proxy*) { static_cast<Window*>(data)->ended_ = true; }};

const wl_callback_listener Window::kFrame{
    .done = [](void* data, wl_callback* callback, std::uint32_t) {
      wl_callback_destroy(callback);
      auto* window = static_cast<Window*>(data);
      // A frame callback fires once. Clearing the pointer keeps the destructor from destroying it
      // again.
      window->frame_ = nullptr;
      window->due_ = true;
    }};

const wl_seat_listener Window::kSeat{
    .capabilities =
        [](void* data, wl_seat* seat, std::uint32_t capabilities) {
          auto* window = static_cast<Window*>(data);
          // Capabilities can be announced repeatedly; one keyboard is enough.
          if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0 || window->keyboard_ != nullptr) {
            return;
          }
          window->keyboard_ = wl_seat_get_keyboard(seat);
          wl_keyboard_add_listener(window->keyboard_, &kKeyboard, window);
        },
    .name = [](void*, wl_seat*, const char*) {}};

// Each keymap event hands this client a descriptor of its own, which would leak if it were not
// closed, though the keymap goes unused.
const wl_keyboard_listener Window::kKeyboard{
    .keymap = [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); },
    .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    .key =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
          if (state == WL_KEYBOARD_KEY_STATE_PRESSED) static_cast<Window*>(data)->ended_ = true;
        },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {}};

Window::Window(wl_display* display) : display_(display) {
  wl_registry* registry = wl_display_get_registry(display_);
  wl_registry_add_listener(registry, &kRegistry, this);
  wl_display_roundtrip(display_);  // the globals
  wl_display_roundtrip(display_);  // the output's mode, the seat's keyboard
  wl_registry_destroy(registry);
  if (compositor_ == nullptr || shm_ == nullptr || wm_base_ == nullptr || output_ == nullptr) {
    throw std::runtime_error(
        "the compositor lacks wl_compositor, wl_shm, xdg_wm_base or an output");
  }
}

// Objects go before those they were made from: the buffers first, then toplevel, xdg_surface and
// surface. The null checks cover a window that was never shown.
Window::~Window() {
  for (auto& buffer : buffers_) buffer.reset();
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (toplevel_ != nullptr) wl_proxy_destroy(toplevel_);
  if (xdg_surface_ != nullptr) wl_proxy_destroy(xdg_surface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (output_ != nullptr) wl_output_destroy(output_);
  if (wm_base_ != nullptr) wl_proxy_destroy(wm_base_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
}

void Window::Bind(wl_registry* registry, std::uint32_t name, const char* interface) {
  const auto is = [interface](const wl_interface& wanted) {
    return std::strcmp(interface, wanted.name) == 0;
  };
  // Version 4 is the first whose surfaces accept damage in buffer coordinates, which Commit uses.
  if (is(wl_compositor_interface)) {
    compositor_ = BindGlobal<wl_compositor>(registry, name, wl_compositor_interface, 4);
  } else if (is(wl_shm_interface)) {
    shm_ = BindGlobal<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (is(xdg::kWmBase)) {
    wm_base_ = BindGlobal<wl_proxy>(registry, name, xdg::kWmBase, 1);
    xdg::Listen(wm_base_, kWmBase, nullptr);
  } else if (is(wl_seat_interface) && seat_ == nullptr) {
    seat_ = BindGlobal<wl_seat>(registry, name, wl_seat_interface, 1);
    wl_seat_add_listener(seat_, &kSeat, this);
  } else if (is(wl_output_interface) && output_ == nullptr) {
    output_ = BindGlobal<wl_output>(registry, name, wl_output_interface, 2);
    wl_output_add_listener(output_, &kOutput, this);
  }
}

// A frame the compositor asked for is drawn once a buffer is free: the compositor may still
// read the one it showed before.
bool Window::Run() {
  Show();
  while (!ended_) {
    // If the frame comes while the buffer is still held, due_ stays set, and the release event
    // wakes the dispatch below for another try.
    if (due_ && !buffers_[next_buffer_]->Busy()) {
      due_ = false;
      Commit(squares_->Step());
    }
    if (wl_display_dispatch(display_) < 0) return false;
  }
  return true;
}

// Asks for the full screen and draws the first picture at the size the compositor gives.
void Window::Show() {
  surface_ = wl_compositor_create_surface(compositor_);
  xdg_surface_ =
      wl_proxy_marshal_flags(wm_base_, xdg::kGetSurface, &xdg::kSurface, 1, 0, nullptr, surface_);
  xdg::Listen(xdg_surface_, kXdgSurface, &configured_);
  toplevel_ =
      wl_proxy_marshal_flags(xdg_surface_, xdg::kGetToplevel, &xdg::kToplevel, 1, 0, nullptr);
  xdg::Listen(toplevel_, kToplevel, this);
  wl_proxy_marshal_flags(toplevel_, xdg::kSetTitle, nullptr, 1, 0, "moving squares");
  wl_proxy_marshal_flags(toplevel_, xdg::kSetFullscreen, nullptr, 1, 0, output_);
  // This commit carries no buffer: it asks for the first configure, before which xdg-shell allows
  // none to be attached.
  wl_surface_commit(surface_);
  while (!configured_) {
    if (wl_display_dispatch(display_) < 0) throw std::runtime_error("the display went");
  }
  for (auto& buffer : buffers_) buffer = std::make_unique<ShmBuffer>(shm_, width_, height_);
  squares_.emplace(width_, height_);
  // The compositor can skip whatever lies behind an opaque region. It copies the region, so the
  // object can go at once.
  wl_region* opaque = wl_compositor_create_region(compositor_);
  wl_region_add(opaque, 0, 0, width_, height_);
  wl_surface_set_opaque_region(surface_, opaque);
  wl_region_destroy(opaque);
  // Nothing has been shown yet, so the whole window counts as damage.
  Commit({Box{0, 0, width_, height_}});
}

// Damage is the difference from the picture last shown, while the buffer taken here holds an older
// one; Draw makes up for that from the buffer's own record of its squares. The caller must have
// made sure that this buffer is not busy.
void Window::Commit(const std::vector<Box>& damage) {
  ShmBuffer& buffer = *buffers_[next_buffer_];
  next_buffer_ = 1 - next_buffer_;
  buffer.Draw(squares_->Places());
  for (const Box& box : damage) {
    wl_surface_damage_buffer(surface_, box.left, box.top, box.width, box.height);
  }
  buffer.AttachTo(surface_);
  // The callback is part of the state the next commit applies, so it is requested before that
  // commit.
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &kFrame, this);
  wl_surface_commit(surface_);
  wl_display_flush(display_);
}

}  // namespace bench
