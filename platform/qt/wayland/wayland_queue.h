#pragma once

#include <wayland-client.h>

#include <QMetaObject>
#include <memory>

namespace platform::qt {

// The compositor's shared memory (wl_shm) on Qt's connection but with an event queue of its own,
// so that the releases and frame callbacks of the buffers made from it reach their own listeners
// and not Qt.
class WaylandQueue {
 public:
  // None when Qt does not run on Wayland or the compositor shares no memory.
  static std::unique_ptr<WaylandQueue> Open();
  ~WaylandQueue();
  WaylandQueue(const WaylandQueue&) = delete;
  WaylandQueue& operator=(const WaylandQueue&) = delete;

  wl_shm* Shm() const noexcept { return shm_; }
  // A callback, on the queue, for when the compositor would take the surface's next picture.
  wl_callback* NextFrame(wl_surface* surface) const;
  // Hands the queue's events that arrived so far to their listeners.
  void Dispatch() const;
  // Sends what was committed to the compositor now.
  void Flush() const;

 private:
  WaylandQueue(wl_display* display, wl_event_queue* queue, wl_shm* shm);

  wl_display* display_;
  wl_event_queue* queue_;
  wl_shm* shm_;
  // Qt's reading of the connection puts the queue's events on it, to be handed out before the
  // main thread waits again.
  QMetaObject::Connection dispatching_;
};

}  // namespace platform::qt
