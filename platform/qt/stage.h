#pragma once

#include <memory>

#include "qt/presenter.h"

namespace platform::qt {

class WindowWidget;

// Where windows compose what they show past Qt's painting, on memory the display shares: an X
// server's (ShmStage) or a Wayland compositor's (WaylandStage).
class Stage {
 public:
  virtual ~Stage() = default;
  // The presenter of a window the stage shows, or none where Qt paints the window. Called as the
  // widget is made, before its native window; the widget must outlive the presenter.
  virtual std::unique_ptr<Presenter> PresenterFor(WindowWidget& widget) = 0;
};

// The stage of the display Qt runs on, or none where it shares no memory with this program.
std::unique_ptr<Stage> OpenStage();

}  // namespace platform::qt
