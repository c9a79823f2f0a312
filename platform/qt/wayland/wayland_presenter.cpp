#include "qt/wayland/wayland_presenter.h"

#include <QEvent>
#include <QWindow>
#include <optional>
#include <vector>

#include "qt/wayland/wayland_native.h"

namespace platform::qt {
namespace {

// One buffer the compositor shows, one it may still read from, and one to draw on.
constexpr std::size_t kMostBuffers = 3;

// The buffer has the window's logical size, as the scene does. Qt sets the screen's scale on the
// window's surface (2 on a HiDPI output), which would show it at half its size: one buffer pixel
// is one logical pixel, and the compositor scales it for the output.
void ShowAtOwnSize(wl_surface* surface) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >=
      WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
    wl_surface_set_buffer_scale(surface, 1);
  }
}

}  // namespace

const wl_callback_listener WaylandPresenter::kFrameListener{&WaylandPresenter::FrameDone};

WaylandPresenter::WaylandPresenter(const QWidget& widget, const Layer& layer, WaylandQueue& queue)
    : widget_(widget), layer_(layer), queue_(queue), ledger_(kMostBuffers) {}

WaylandPresenter::~WaylandPresenter() {
  ForgetSurface();
}

void WaylandPresenter::Put(std::span<const PixelRect> areas) {
  for (const PixelRect& area : areas) ledger_.Put(area);
  queue_.Dispatch();
  Present();
}

void WaylandPresenter::Exposed(const QRegion& region) {
  for (const QRect& area : region) ledger_.Put(PixelRectOf(area));
  Present();
}

// Qt lets go of a window's surface when it hides it, and makes another when it shows it again.
void WaylandPresenter::WindowChanged(QEvent::Type type) {
  if (type == QEvent::Hide) ForgetSurface();
}

// Before Qt has shown the window (acknowledged its configuration), its surface takes no buffer;
// a window let go of by the toolkit shows nothing more.
void WaylandPresenter::Present() {
  if (frame_ != nullptr || !ledger_.Pending() || layer_.Detached()) return;
  QWindow* window = widget_.windowHandle();
  wl_surface* surface = window != nullptr && window->isExposed() ? SurfaceOf(*window) : nullptr;
  if (surface == nullptr) return;
  if (surface != surface_) Adopt(surface);
  Commit(surface);
}

void WaylandPresenter::Adopt(wl_surface* surface) {
  surface_ = surface;
  ledger_.PutAll(PixelRectOf(widget_.rect()));
}

// Without a free buffer the commit asks for the next frame alone, and the areas wait for it.
void WaylandPresenter::Commit(wl_surface* surface) {
  frame_ = queue_.NextFrame(surface);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  const std::optional<BufferLedger::Picture> picture = ledger_.Next(
      PixelRectOf(widget_.rect()),
      [this](BufferLedger::Id id, const PixelRect& extent) { return Make(id, extent); });
  std::erase_if(buffers_, [this](const auto& held) { return !ledger_.Holds(held.first); });
  if (picture) {
    WaylandBuffer& buffer = *buffers_.at(picture->buffer);
    const PixelView pixels = buffer.Pixels();
    for (const PixelRect& area : picture->compose) layer_.Draw(pixels, area);
    for (const PixelRect& area : picture->damage) {
      wl_surface_damage_buffer(surface, area.left, area.top, area.right - area.left,
                               area.bottom - area.top);
    }
    buffer.AttachTo(surface);
    ShowAtOwnSize(surface);
  }
  wl_surface_commit(surface);
  queue_.Flush();
}

bool WaylandPresenter::Make(BufferLedger::Id id, const PixelRect& extent) {
  std::unique_ptr<WaylandBuffer> made =
      WaylandBuffer::Make(queue_.Shm(), extent.right, extent.bottom);
  if (made == nullptr) return false;
  made->OnRelease([this, id] { ledger_.Released(id); });
  buffers_.emplace(id, std::move(made));
  return true;
}

void WaylandPresenter::ForgetSurface() {
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  frame_ = nullptr;
  surface_ = nullptr;
}

void WaylandPresenter::FrameDone(void* data, wl_callback*, std::uint32_t) {
  auto& presenter = *static_cast<WaylandPresenter*>(data);
  wl_callback_destroy(std::exchange(presenter.frame_, nullptr));
  presenter.Present();
}

}  // namespace platform::qt
