#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "qt/presenter.h"

namespace platform::qt {

// A window that Qt paints: each area is composed band by band into a small buffer, which Qt
// paints in turn.
class PaintedPresenter final : public Presenter {
 public:
  explicit PaintedPresenter(QWidget& widget);

  void Put(const Scene& scene, std::span<const PixelRect> areas) override;
  void Exposed(const Scene& scene, const QRegion& region) override;
  bool PaintedByQt() const override { return true; }

 private:
  QWidget& widget_;
  std::vector<std::uint32_t> band_;
};

}  // namespace platform::qt
