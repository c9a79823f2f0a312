#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>

#include "drawing/layer.h"
#include "qt/stage.h"

namespace platform::qt {

// Where windows on an X server compose what they show, so that no window keeps a picture of its
// own: a segment of memory the X server shares, filled area by area from a layer and put on the
// window by the server straight from there. The segment is taken in turn from its start; once it
// is full, the stage waits for the server to have read what it was given, and starts again.
class ShmStage final : public Stage {
 public:
  // A stage on Qt's X connection; none when Qt does not run on X, the server shares no memory
  // with this program (a remote display, a server without MIT-SHM, or QT_X11_NO_MITSHM set), or
  // its screen does not hold a pixel as 0x00RRGGBB in 32 bits, as the scene composes it.
  static std::unique_ptr<ShmStage> Open();
  ~ShmStage() override;
  ShmStage(const ShmStage&) = delete;
  ShmStage& operator=(const ShmStage&) = delete;

  bool NativeChildren() const override { return true; }
  // A presenter for a native child window whose pixels are the stage's: the screen's depth.
  std::unique_ptr<Presenter> PresenterFor(const QWidget& widget, const Layer& layer,
                                          Presenter* parent) override;
  // Composes the area of the layer, in window pixels, and has the server put it on the window.
  void Show(xcb_window_t window, const Layer& layer, const PixelRect& area);
  // Sends what was shown to the server now.
  void Flush() const;

 private:
  bool Suits(xcb_window_t window) const;
  ShmStage(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_shm_seg_t segment,
           std::uint32_t* pixels);
  std::uint32_t* Take(std::int32_t count);

  xcb_connection_t* connection_;
  std::uint8_t depth_;
  xcb_shm_seg_t segment_;
  xcb_gcontext_t context_;
  std::uint32_t* pixels_;
  std::int32_t used_ = 0;
};

}  // namespace platform::qt
