/*
 * Hands each area to the X server's stage, clipped to the widget, and flushes once after the last
 * one.
 */
#include "qt/stage_presenter.h"

namespace platform::qt {

StagePresenter::StagePresenter(QWidget& widget, ShmStage& stage) : widget_(widget), stage_(stage) {}

void StagePresenter::Put(const Scene& scene, std::span<const PixelRect> areas) {
  for (const PixelRect& area : areas) Show(scene, area);
  stage_.Flush();
}

void StagePresenter::Exposed(const Scene& scene, const QRegion& region) {
  for (const QRect& area : region) Show(scene, PixelRectOf(area));
  stage_.Flush();
}

void StagePresenter::Show(const Scene& scene, const PixelRect& area) {
  // An area may reach past the window; only the part within it is shown.
  stage_.Show(static_cast<xcb_window_t>(widget_.winId()), scene,
              Intersection(area, PixelRectOf(widget_.rect())));
}

}  // namespace platform::qt
