#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bench/wayland/shm_buffer.h"
#include "bench/wayland/squares.h"
#include "bench/wayland/xdg_shell.h"

namespace bench {

// One full-screen opaque window that moves the squares at every frame the compositor asks for,
// on two buffers in turn, damaging only where they were and are; any key or a close ends it.
class Window {
 public:
  explicit Window(wl_display* display);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Shows the window and moves the squares until the end; false if the display went.
  bool Run();

 private:
  void Bind(wl_registry* registry, std::uint32_t name, const char* interface);
  void Show();
  void Commit(const std::vector<Box>& damage);

  static const wl_registry_listener kRegistry;
  static const wl_output_listener kOutput;
  static const xdg::ToplevelListener kToplevel;
  static const wl_callback_listener kFrame;
  static const wl_seat_listener kSeat;
  static const wl_keyboard_listener kKeyboard;

  wl_display* display_;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_output* output_ = nullptr;
  wl_proxy* wm_base_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_proxy* xdg_surface_ = nullptr;
  wl_proxy* toplevel_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;  // the configured size, else the output's mode
  bool configured_ = false, ended_ = false;
  bool due_ = false;              // the compositor asked for a frame
  wl_callback* frame_ = nullptr;  // asked for with the last commit, until it comes
  std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
  std::size_t next_buffer_ = 0;
  std::optional<Squares> squares_;
};

}  // namespace bench
