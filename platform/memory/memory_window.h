#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/scene.h"
#include "port/window_host.h"

namespace platform::memory {

// A native window in memory: it records what the toolkit asks of it, so that tests see where it
// lies, whether it shows, its pointer and exactly which rectangles each handler had redrawn. It
// stands in the port's list of windows while it lives.
class MemoryWindow final : public WindowHost {
 public:
  MemoryWindow(std::vector<MemoryWindow*>& list, const WindowDesign& design, Scene& scene,
               WindowEvents& events, MemoryWindow* parent);
  ~MemoryWindow() override;
  MemoryWindow(const MemoryWindow&) = delete;
  MemoryWindow& operator=(const MemoryWindow&) = delete;

  void Place(const PixelRect& place) override { place_ = place; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetCursor(const Picture& picture) override { cursor_ = picture; }
  void Redraw(std::span<const PixelRect> areas) override;

  const WindowDesign& Design() const noexcept { return design_; }
  const PixelRect& Placed() const noexcept { return place_; }
  // Shown on the screen: visible, and so is its parent.
  bool Shown() const noexcept;
  const Picture& Cursor() const noexcept { return cursor_; }
  // The rectangles of the last redraw, and the count of redraws so far.
  std::span<const PixelRect> LastRedraw() const noexcept { return last_redraw_; }
  std::int64_t Redraws() const noexcept { return redraws_; }
  // Where the window's inner area lies on the screen, whole; and the part of it that its parent
  // leaves to be seen.
  PixelRect Area() const noexcept;
  PixelRect OnScreen() const noexcept;

  const Scene& Contents() const noexcept { return scene_; }
  WindowEvents& Events() noexcept { return events_; }

 private:
  std::vector<MemoryWindow*>& list_;
  WindowDesign design_;
  Scene& scene_;
  WindowEvents& events_;
  MemoryWindow* parent_;
  PixelRect place_;
  bool visible_ = false;
  Picture cursor_;
  std::vector<PixelRect> last_redraw_;
  std::int64_t redraws_ = 0;
};

}  // namespace platform::memory
