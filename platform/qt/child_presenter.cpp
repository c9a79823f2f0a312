/*
 * Both ways in, drawing calls and the widget's own events, end in the parent's PutOnScreen; the
 * scene passed in goes unused, and nothing is forwarded while the child's Shown() is null.
 */
#include "qt/child_presenter.h"

#include <QEvent>
#include <utility>
#include <vector>

#include "qt/window_widget.h"

namespace platform::qt {

ChildPresenter::ChildPresenter(WindowWidget& widget, WindowWidget& parent)
    : widget_(widget), parent_(parent) {
  widget_.installEventFilter(this);
}

void ChildPresenter::Put(const Scene&, std::span<const PixelRect> areas) {
  PutOnParent({areas.begin(), areas.end()});
}

void ChildPresenter::Exposed(const Scene&, const QRegion& region) {
  std::vector<PixelRect> areas;
  for (const QRect& area : region) areas.push_back(PixelRectOf(area));
  PutOnParent(std::move(areas));
}

bool ChildPresenter::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move &&
      type != QEvent::Resize) {
    // False lets the widget still handle the event itself.
    return false;
  }
  // The swap runs even when nothing is shown, so place_ stays current. A child moved from x = 10
  // to x = 30 yields left at 10 and place_ at 30.
  const PixelRect left =
      std::exchange(place_, widget_.isVisible() ? PixelRectOf(widget_.geometry()) : PixelRect{});
  if (widget_.Shown() != nullptr) parent_.PutOnScreen(std::vector<PixelRect>{left, place_});
  return false;
}

// A window let go of by the toolkit shows nothing more.
void ChildPresenter::PutOnParent(std::vector<PixelRect> areas) {
  if (widget_.Shown() == nullptr) return;
  const QPoint at = widget_.pos();
  for (PixelRect& area : areas) {
    // Clipped while still in the child's coordinates, then shifted: with the child at (30, 40), a
    // corner at (5, 5) lands at (35, 45).
    area = Intersection(area, PixelRectOf(widget_.rect())).Moved(at.x(), at.y());
  }
  parent_.PutOnScreen(areas);
}

}  // namespace platform::qt
