#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <vector>

#include "bench/wayland/squares.h"

namespace bench {

// One opaque ARGB8888 picture of the window's size on memory the compositor shares; it knows
// where it last drew the squares, so that taken again it clears only those places.
class ShmBuffer {
 public:
  ShmBuffer(wl_shm* shm, std::int32_t width, std::int32_t height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  bool Busy() const { return busy_; }
  // The squares where they are now, drawn over where this buffer last had them.
  void Draw(const std::vector<Box>& places);
  void AttachTo(wl_surface* surface);

 private:
  void Fill(const Box& box, std::uint32_t colour);
  static void Released(void* data, wl_buffer* buffer);

  std::int32_t width_;
  std::uint32_t* pixels_ = nullptr;
  std::size_t bytes_;
  wl_buffer* buffer_ = nullptr;
  bool busy_ = false;
  std::vector<Box> drawn_;
};

}  // namespace bench
