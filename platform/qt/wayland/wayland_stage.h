#pragma once

#include <memory>

#include "qt/stage.h"
#include "qt/wayland/wayland_queue.h"

namespace platform::qt {

// Where windows on a Wayland compositor compose: buffers on memory the compositor shares, for a
// borderless top-level window and the child windows it composes.
class WaylandStage final : public Stage {
 public:
  // A stage on Qt's Wayland connection; none when Qt does not run on Wayland or the compositor
  // shares no memory.
  static std::unique_ptr<WaylandStage> Open();

  bool NativeChildren() const override { return false; }
  std::unique_ptr<Presenter> PresenterFor(const QWidget& widget, const Layer& layer,
                                          Presenter* parent) override;

 private:
  explicit WaylandStage(std::unique_ptr<WaylandQueue> queue) : queue_(std::move(queue)) {}

  std::unique_ptr<WaylandQueue> queue_;
};

}  // namespace platform::qt
