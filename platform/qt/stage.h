#pragma once

#include <memory>

#include "qt/presenter.h"

namespace platform::qt {

class WindowWidget;

// Where child windows compose what they show past Qt's painting, on memory the display shares:
// an X server's (ShmStage) or a Wayland compositor's (WaylandStage).
class Stage {
 public:
  virtual ~Stage() = default;
  // The presenter of a native child window, or none where the window does not suit the stage.
  // The widget must outlive it.
  virtual std::unique_ptr<Presenter> PresenterFor(WindowWidget& widget) = 0;
};

// The stage of the display Qt runs on, or none where it shares no memory with this program.
std::unique_ptr<Stage> OpenStage();

}  // namespace platform::qt
