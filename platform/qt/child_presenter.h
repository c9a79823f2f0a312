#pragma once

#include <QObject>

#include "qt/presenter.h"

namespace platform::qt {

class WindowWidget;

// A child window that its parent composes into its own picture, with no surface of its own: its
// areas go to the parent, moved to where it lies, and so do the places it leaves and takes as it
// is shown, hidden, moved or resized.
class ChildPresenter final : public QObject, public Presenter {
 public:
  // Both widgets must outlive the presenter.
  ChildPresenter(WindowWidget& widget, WindowWidget& parent);

  void Put(const Scene& scene, std::span<const PixelRect> areas) override;
  void Exposed(const Scene& scene, const QRegion& region) override;
  bool PaintedByQt() const override { return false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PutOnParent(std::vector<PixelRect> areas);

  WindowWidget& widget_;
  WindowWidget& parent_;
  PixelRect place_;  // in the parent, where it was last shown; empty while hidden
};

}  // namespace platform::qt
