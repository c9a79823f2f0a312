#pragma once

#include <wayland-client.h>

#include <QMetaObject>
#include <memory>

#include "qt/stage.h"

namespace platform::qt {

// Where windows on a Wayland compositor compose: buffers on memory the compositor shares (wl_shm),
// on Qt's connection but with an event queue of their own, so that their releases and frame
// callbacks reach the stage's presenters and not Qt.
class WaylandStage final : public Stage {
 public:
  // A stage on Qt's Wayland connection; none when Qt does not run on Wayland or the compositor
  // shares no memory.
  static std::unique_ptr<WaylandStage> Open();
  ~WaylandStage() override;
  WaylandStage(const WaylandStage&) = delete;
  WaylandStage& operator=(const WaylandStage&) = delete;

  std::unique_ptr<Presenter> PresenterFor(WindowWidget& widget) override;

  wl_shm* Shm() const noexcept { return shm_; }
  // A callback, on the stage's queue, for when the compositor would take the surface's next
  // picture.
  wl_callback* NextFrame(wl_surface* surface) const;
  // Hands the stage's events that arrived so far to their listeners.
  void Dispatch() const;
  // Sends what was committed to the compositor now.
  void Flush() const;

 private:
  WaylandStage(wl_display* display, wl_event_queue* queue, wl_shm* shm);

  wl_display* display_;
  wl_event_queue* queue_;
  wl_shm* shm_;
  // Qt's reading of the connection puts the stage's events on its queue, to be handed out
  // before the main thread waits again.
  QMetaObject::Connection dispatching_;
};

}  // namespace platform::qt
