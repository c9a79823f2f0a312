#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "drawing/layer.h"
#include "qt/presenter.h"

namespace platform::qt {

// A window that Qt paints: each area is composed band by band into a small buffer, which Qt
// paints in turn.
class PaintedPresenter final : public Presenter {
 public:
  // The widget and the layer must outlive the presenter.
  PaintedPresenter(QWidget& widget, const Layer& layer);

  void Put(std::span<const PixelRect> areas) override;
  void Exposed(const QRegion& region) override;
  bool PaintedByQt() const override { return true; }

 private:
  QWidget& widget_;
  const Layer& layer_;
  std::vector<std::uint32_t> band_;
};

}  // namespace platform::qt
