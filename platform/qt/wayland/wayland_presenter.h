#pragma once

#include <wayland-client.h>

#include <QWidget>
#include <map>
#include <memory>

#include "drawing/buffer_ledger.h"
#include "drawing/layer.h"
#include "qt/presenter.h"
#include "qt/wayland/wayland_buffer.h"
#include "qt/wayland/wayland_queue.h"

namespace platform::qt {

// A top-level window that composes its layer, with its child windows', straight into buffers the
// compositor shares, past Qt's painting, and commits them to its own surface as the compositor
// asks for frames: at most one picture a frame callback, with every area put since the last one
// in its damage. Each buffer is brought up to date with the areas it missed, never copied whole,
// and no pixel is composed twice for one picture. One opaque surface, of the screen's size when
// full screen, it is what a compositor can show as it is, without composing it with anything.
class WaylandPresenter final : public Presenter {
 public:
  // The widget, the layer and the queue must outlive the presenter.
  WaylandPresenter(const QWidget& widget, const Layer& layer, WaylandQueue& queue);
  ~WaylandPresenter() override;
  WaylandPresenter(const WaylandPresenter&) = delete;
  WaylandPresenter& operator=(const WaylandPresenter&) = delete;

  // The areas go on the screen with the compositor's next frame.
  void Put(std::span<const PixelRect> areas) override;
  void Exposed(const QRegion& region) override;
  bool PaintedByQt() const override { return false; }
  void WindowChanged(QEvent::Type type) override;

 private:
  // Commits what is pending, unless the compositor has not asked for a frame since the last, or
  // the window is not shown.
  void Present();
  void Commit(wl_surface* surface);
  // A buffer the ledger asks for; false if the memory cannot be had.
  bool Make(BufferLedger::Id id, const PixelRect& extent);
  // A surface Qt made anew: shown whole.
  void Adopt(wl_surface* surface);
  void ForgetSurface();
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
  static const wl_callback_listener kFrameListener;

  const QWidget& widget_;
  const Layer& layer_;
  WaylandQueue& queue_;
  BufferLedger ledger_;
  std::map<BufferLedger::Id, std::unique_ptr<WaylandBuffer>> buffers_;
  wl_surface* surface_ = nullptr;  // the one last committed, until the window hides
  wl_callback* frame_ = nullptr;   // asked for with the last commit, until it comes
};

}  // namespace platform::qt
