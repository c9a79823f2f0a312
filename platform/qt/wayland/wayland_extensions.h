#pragma once

#include <wayland-client.h>

#include <cstdint>

// Two protocols beyond the core that the play's choice of output uses, described here because
// Debian ships no client code for the first: a shell's layers (a surface the compositor places
// on the output the user is on) and the outputs' places in the compositor's space.
namespace platform::qt::extensions {

extern const wl_interface kLayerShell;     // zwlr_layer_shell_v1
extern const wl_interface kLayerSurface;   // zwlr_layer_surface_v1
extern const wl_interface kOutputManager;  // zxdg_output_manager_v1
extern const wl_interface kOutputPlace;    // zxdg_output_v1

// Request numbers and arguments, as each protocol numbers them.
enum LayerShellRequest : std::uint32_t { kGetLayerSurface = 0, kLayerShellDestroy = 1 };
enum LayerSurfaceRequest : std::uint32_t {
  kSetSize = 0,
  kSetKeyboardInteractivity = 4,
  kAckConfigure = 6,
  kLayerSurfaceDestroy = 7
};
enum OutputManagerRequest : std::uint32_t { kOutputManagerDestroy = 0, kGetOutputPlace = 1 };
enum OutputPlaceRequest : std::uint32_t { kOutputPlaceDestroy = 0 };
constexpr std::uint32_t kBackgroundLayer = 0;

struct LayerSurfaceListener {
  void (*configure)(void* data, wl_proxy* surface, std::uint32_t serial, std::uint32_t width,
                    std::uint32_t height);
  void (*closed)(void* data, wl_proxy* surface);
};

struct OutputPlaceListener {
  void (*logical_position)(void* data, wl_proxy* place, std::int32_t x, std::int32_t y);
  void (*logical_size)(void* data, wl_proxy* place, std::int32_t width, std::int32_t height);
  void (*done)(void* data, wl_proxy* place);
  void (*name)(void* data, wl_proxy* place, const char* name);
  void (*description)(void* data, wl_proxy* place, const char* description);
};

}  // namespace platform::qt::extensions
