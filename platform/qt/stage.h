#pragma once

#include <QWidget>
#include <memory>

#include "drawing/layer.h"
#include "qt/presenter.h"

namespace platform::qt {

// Where windows compose what they show past Qt's painting, on memory the display shares: an X
// server's (x11/ShmStage) or a Wayland compositor's (wayland/WaylandStage).
class Stage {
 public:
  virtual ~Stage() = default;
  // Whether the child windows it takes are native windows, made before it is asked for their
  // presenters.
  virtual bool NativeChildren() const = 0;
  // The presenter of a window the stage shows, or none where Qt paints the window; parent: the
  // presenter of the window's parent, none for a top-level one. The widget and the layer must
  // outlive the presenter.
  virtual std::unique_ptr<Presenter> PresenterFor(const QWidget& widget, const Layer& layer,
                                                  Presenter* parent) = 0;
};

}  // namespace platform::qt
