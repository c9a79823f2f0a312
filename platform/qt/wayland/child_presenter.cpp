/*
 * Translates a child window's areas into its parent's coordinates and passes them to the parent's
 * presenter, unless the layer is detached.
 */
#include "qt/wayland/child_presenter.h"

#include <utility>

namespace platform::qt {

void ChildPresenter::Put(std::span<const PixelRect> areas) {
  PutOnParent({areas.begin(), areas.end()});
}

void ChildPresenter::Exposed(const QRegion& region) {
  std::vector<PixelRect> areas;
  for (const QRect& area : region) areas.push_back(PixelRectOf(area));
  PutOnParent(std::move(areas));
}

void ChildPresenter::WindowChanged(QEvent::Type) {
  // place_ is brought up to date even when nothing is put, so the next change starts from the
  // right rectangle.
  const PixelRect left =
      std::exchange(place_, widget_.isVisible() ? PixelRectOf(widget_.geometry()) : PixelRect{});
  if (!layer_.Detached()) parent_.Put(std::vector<PixelRect>{left, place_});
}

// A window let go of by the toolkit shows nothing more.
void ChildPresenter::PutOnParent(std::vector<PixelRect> areas) {
  if (layer_.Detached()) return;
  const QPoint at = widget_.pos();
  for (PixelRect& area : areas) {
    // Clipped in the child's own coordinates before the move, as its rect starts at 0, 0.
    area = Intersection(area, PixelRectOf(widget_.rect())).Moved(at.x(), at.y());
  }
  parent_.Put(areas);
}

}  // namespace platform::qt
