#include "qt/painted_presenter.h"

#include <QImage>
#include <QPainter>

#include "drawing/bands.h"

namespace platform::qt {
namespace {

// Pixels of a window composed at a time: 256 KiB.
constexpr std::int32_t kBandPixels = 64 * 1024;

// The scene leaves the top byte 0; a compositor that honours alpha (any Wayland one, a compositing
// X11 desktop) would blend such a pixel with what lies beneath the window.
void MakeOpaque(const PixelView& view) {
  std::uint32_t* end = view.pixels + static_cast<std::ptrdiff_t>(view.stride) * view.height;
  for (std::uint32_t* pixel = view.pixels; pixel != end; ++pixel) *pixel |= 0xFF000000u;
}

}  // namespace

PaintedPresenter::PaintedPresenter(QWidget& widget, const Layer& layer)
    : widget_(widget), layer_(layer), band_(kBandPixels) {}

// Qt paints the areas before repaint returns, through Exposed.
void PaintedPresenter::Put(std::span<const PixelRect> areas) {
  QRegion changed;
  for (const PixelRect& area : areas) {
    changed += QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
  }
  widget_.repaint(changed);
}

void PaintedPresenter::Exposed(const QRegion& region) {
  QPainter painter(&widget_);
  for (const QRect& area : region) {
    ComposeInBands(
        layer_, PixelRectOf(area), kBandPixels, PixelOrder::Rgb,
        [this](std::int32_t) { return band_.data(); },
        [&painter](const PixelView& view, const PixelRect& band) {
          MakeOpaque(view);
          const QImage pixels(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                              view.stride * 4, QImage::Format_RGB32);
          painter.drawImage(QPoint(band.left, band.top), pixels);
        });
  }
}

}  // namespace platform::qt
