/*
 * Keeps one picture of the squares in memory shared with the compositor. The constructor maps a
 * memory file, wraps it as a wl_buffer and paints it all in the background colour; after that,
 * drawing touches only old and new squares. The busy flag lasts from attaching to the release
 * event, and Draw does not check it, so the caller must.
 */
#include "bench/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace bench {
namespace {

// Alpha 0xFF everywhere: an opaque picture, as the saver's.
constexpr std::uint32_t kBackground = 0xFFFFC0C0;  // the play surface's light pink
constexpr std::uint32_t kDark = 0xFF202020;

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, std::int32_t width, std::int32_t height)
    : width_(width), bytes_(static_cast<std::size_t>(width * height) * 4) {
  const int fd = memfd_create("moving-squares", MFD_CLOEXEC);
  void* memory = MAP_FAILED;
  // The new file is empty: without this length, writing to its mapping would raise SIGBUS.
  if (fd >= 0 && ftruncate(fd, static_cast<off_t>(bytes_)) == 0) {
    memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no shared memory for a buffer");
  }
  pixels_ = static_cast<std::uint32_t*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive and the mapping outlasts the descriptor, so both can
  // go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener{.release = Released};
  wl_buffer_add_listener(buffer_, &listener, this);
  Fill({0, 0, width, height}, kBackground);
}

ShmBuffer::~ShmBuffer() {
  wl_buffer_destroy(buffer_);
  munmap(pixels_, bytes_);
}

void ShmBuffer::Draw(const std::vector<Box>& places) {
  // Clearing comes first, since an old place may overlap a new square.
  for (const Box& box : drawn_) Fill(box, kBackground);
  for (const Box& box : places) Fill(box, kDark);
  drawn_ = places;
}

void ShmBuffer::AttachTo(wl_surface* surface) {
  wl_surface_attach(surface, buffer_, 0, 0);
  busy_ = true;
}

void ShmBuffer::Fill(const Box& box, std::uint32_t colour) {
  for (std::int32_t y = box.top; y < box.top + box.height; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::fill(row + box.left, row + box.left + box.width, colour);
  }
}

void ShmBuffer::Released(void* data, wl_buffer*) {
  static_cast<ShmBuffer*>(data)->busy_ = false;
}

}  // namespace bench
