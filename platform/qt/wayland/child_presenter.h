#pragma once

#include <QWidget>
#include <vector>

#include "drawing/layer.h"
#include "qt/presenter.h"

namespace platform::qt {

// A child window that its parent composes into its own picture, with no surface of its own: its
// areas go to the parent's presenter, moved to where it lies, and so do the places it leaves and
// takes as it is shown, hidden, moved or resized.
class ChildPresenter final : public Presenter {
 public:
  // The widget, the layer and the parent's presenter must outlive the presenter.
  ChildPresenter(const QWidget& widget, const Layer& layer, Presenter& parent)
      : widget_(widget), layer_(layer), parent_(parent) {}

  void Put(std::span<const PixelRect> areas) override;
  void Exposed(const QRegion& region) override;
  bool PaintedByQt() const override { return false; }
  void WindowChanged(QEvent::Type) override;

 private:
  void PutOnParent(std::vector<PixelRect> areas);

  const QWidget& widget_;
  const Layer& layer_;
  Presenter& parent_;
  PixelRect place_;  // in the parent, where it was last shown; empty while hidden
};

}  // namespace platform::qt
