#pragma once

#include <QWidget>

#include "qt/presenter.h"
#include "qt/shm_stage.h"

namespace platform::qt {

// A native window whose areas are composed on memory the X server shares and put on the window
// by the server from there, past Qt's painting.
class StagePresenter final : public Presenter {
 public:
  // The stage must outlive the presenter.
  StagePresenter(QWidget& widget, ShmStage& stage);

  void Put(const Scene& scene, std::span<const PixelRect> areas) override;
  void Exposed(const Scene& scene, const QRegion& region) override;
  bool PaintedByQt() const override { return false; }

 private:
  void Show(const Scene& scene, const PixelRect& area);

  QWidget& widget_;
  ShmStage& stage_;
};

}  // namespace platform::qt
