#include "qt/wayland/wayland_stage.h"

#include "qt/wayland/child_presenter.h"
#include "qt/wayland/wayland_presenter.h"

namespace platform::qt {

std::unique_ptr<WaylandStage> WaylandStage::Open() {
  std::unique_ptr<WaylandQueue> queue = WaylandQueue::Open();
  if (queue == nullptr) return nullptr;
  return std::unique_ptr<WaylandStage>(new WaylandStage(std::move(queue)));
}

// A borderless top-level window (the full-screen play window) is all scene: composed here with
// its child windows, it is one opaque picture on one surface, which a compositor can show as it
// is. A framed one holds controls that Qt alone paints, and Qt paints its child windows too.
std::unique_ptr<Presenter> WaylandStage::PresenterFor(const QWidget& widget, const Layer& layer,
                                                      Presenter* parent) {
  if (widget.isWindow()) {
    if (!widget.windowFlags().testFlag(Qt::FramelessWindowHint)) return nullptr;
    return std::make_unique<WaylandPresenter>(widget, layer, *queue_);
  }
  if (parent == nullptr || parent->PaintedByQt()) return nullptr;
  return std::make_unique<ChildPresenter>(widget, layer, *parent);
}

}  // namespace platform::qt
