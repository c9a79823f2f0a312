/*
 * Creates pixel buffers in memory shared with the Wayland compositor and ties them to the life of
 * a C++ object. Make sizes and maps an anonymous file, wraps it in a wl_buffer and passes both to
 * the constructor, which registers Released so that release events reach the callback set by
 * OnRelease. The destructor gives back the wl_buffer and the mapping.
 */
#include "qt/wayland/wayland_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <limits>
#include <string>
#include <utility>

namespace platform::qt {
namespace {

std::size_t BytesOf(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

const wl_buffer_listener WaylandBuffer::kListener{&WaylandBuffer::Released};

std::unique_ptr<WaylandBuffer> WaylandBuffer::Make(wl_shm* shm, std::int32_t width,
                                                   std::int32_t height) {
  // Keeps the byte count within the 32-bit size a pool takes, dividing so the test itself cannot
  // overflow. At height 2160 the widest allowed is 536870911 / 2160 = 248551. The sign checks come
  // first and rule out a division by zero.
  if (width <= 0 || height <= 0 || width > std::numeric_limits<std::int32_t>::max() / 4 / height) {
    return nullptr;
  }
  const std::size_t bytes = BytesOf(width, height);
  // Named after the program, for whoever lists the memory the compositor maps.
  const std::string name = QCoreApplication::applicationName().toStdString() + "-surface";
  const int file = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (file < 0) return nullptr;
  void* memory = ftruncate(file, static_cast<off_t>(bytes)) == 0
                     ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                     : MAP_FAILED;
  if (memory == MAP_FAILED) {
    close(file);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(bytes));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory; the compositor has its own handle of the file.
  wl_shm_pool_destroy(pool);
  close(file);
  return std::unique_ptr<WaylandBuffer>(
      new WaylandBuffer(buffer, static_cast<std::uint32_t*>(memory), width, height));
}

WaylandBuffer::WaylandBuffer(wl_buffer* buffer, std::uint32_t* pixels, std::int32_t width,
                             std::int32_t height)
    : buffer_(buffer), pixels_(pixels), width_(width), height_(height) {
  // The listener keeps this address, so the object must stay where it was made.
  wl_buffer_add_listener(buffer_, &kListener, this);
}

WaylandBuffer::~WaylandBuffer() {
  wl_buffer_destroy(buffer_);
  munmap(pixels_, BytesOf(width_, height_));
}

PixelView WaylandBuffer::Pixels() const noexcept {
  return {pixels_, width_, height_, width_, PixelOrder::Rgb, PixelView::kOpaque};
}

void WaylandBuffer::AttachTo(wl_surface* surface) {
  wl_surface_attach(surface, buffer_, 0, 0);
}

void WaylandBuffer::Released(void* data, wl_buffer*) {
  auto& buffer = *static_cast<WaylandBuffer*>(data);
  // The callback is optional, and calling an empty std::function would throw.
  if (buffer.released_) buffer.released_();
}

}  // namespace platform::qt
