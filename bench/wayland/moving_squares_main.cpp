// A full-screen Wayland client that animates what the saver's play damages, at most once a
// frame: the reference a compositor's cost with zunk is set against.
#include <wayland-client.h>

#include <cstdio>
#include <exception>

#include "bench/wayland/window.h"

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("moving-squares: no Wayland display\n", stderr);
    return 1;
  }
  int status = 1;
  try {
    bench::Window window(display);
    status = window.Run() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "moving-squares: %s\n", error.what());
  }
  wl_display_disconnect(display);
  return status;
}
