#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "drawing/pixel_rect.h"
#include "drawing/pixels.h"

namespace platform::qt {

// One picture of a surface on memory the compositor shares (wl_shm), its pixels 0xFFRRGGBB as
// the scene composes them: ARGB8888, opaque, since for a buffer of an X format (XRGB8888) GNOME's
// compositor makes a new texture of the whole buffer at every commit, however small its damage.
// The compositor holds it from its attach until it releases it, and reads it meanwhile: it is
// drawn on only while free.
class WaylandBuffer {
 public:
  // Null where the memory cannot be had. The events of the shm's queue say when it is free.
  static std::unique_ptr<WaylandBuffer> Make(wl_shm* shm, std::int32_t width, std::int32_t height);
  ~WaylandBuffer();
  WaylandBuffer(const WaylandBuffer&) = delete;
  WaylandBuffer& operator=(const WaylandBuffer&) = delete;

  PixelRect Extent() const noexcept { return {0, 0, width_, height_}; }
  PixelView Pixels() const noexcept;
  // Hands it to the compositor as the surface's next picture.
  void AttachTo(wl_surface* surface);
  // What runs each time the compositor is done with it.
  void OnRelease(std::function<void()> released) { released_ = std::move(released); }

 private:
  WaylandBuffer(wl_buffer* buffer, std::uint32_t* pixels, std::int32_t width, std::int32_t height);
  static void Released(void* data, wl_buffer* buffer);
  static const wl_buffer_listener kListener;

  wl_buffer* buffer_;
  std::uint32_t* pixels_;
  std::int32_t width_;
  std::int32_t height_;
  std::function<void()> released_;
};

}  // namespace platform::qt
