#pragma once

#include <QImage>

#include "port/surface.h"
#include "qt/qt_system.h"

namespace platform::qt {

// A picture box's persistent image, an image the system's block copy reaches through its device
// context.
class QtSurface final : public Surface {
 public:
  QtSurface(QtSystem& system, std::int32_t width, std::int32_t height, Color background);
  ~QtSurface() override;
  QtSurface(const QtSurface&) = delete;
  QtSurface& operator=(const QtSurface&) = delete;

  Hdc Handle() const override { return dc_; }
  void Resize(std::int32_t width, std::int32_t height) override;
  PixelView Pixels() override;

 private:
  QtSystem& system_;
  Color background_;
  QImage image_;
  Hdc dc_;
};

}  // namespace platform::qt
