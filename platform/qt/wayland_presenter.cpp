#include "qt/wayland_presenter.h"

#include <QEvent>
#include <QWindow>
#include <optional>
#include <vector>

#include "qt/wayland_native.h"
#include "qt/wayland_stage.h"
#include "qt/window_widget.h"

namespace platform::qt {
namespace {

// One buffer the compositor shows, one it may still read from, and one to draw on.
constexpr std::size_t kMostBuffers = 3;

// Where the child window lies in the top-level one; none for a hidden one or another widget.
std::optional<QRect> PlaceOf(const QObject* object, QPoint at) {
  const auto* child = dynamic_cast<const WindowWidget*>(object);
  if (child == nullptr || child->isHidden()) return std::nullopt;
  return QRect(at + child->pos(), child->size());
}

// The window's scene where the area lies, then its shown child windows' over it, from the
// topmost child that covers the whole area on, which hides all beneath it; at: where the window
// lies in the top-level one.
void Compose(const WindowWidget& window, const PixelView& pixels, const PixelRect& area,
             QPoint at) {
  const Scene* scene = window.Shown();
  if (scene == nullptr) return;
  const QObjectList& children = window.children();
  auto first = children.end();
  for (auto child = children.begin(); child != children.end(); ++child) {
    const std::optional<QRect> place = PlaceOf(*child, at);
    if (place && Intersection(area, PixelRectOf(*place)) == area) first = child;
  }
  if (first == children.end()) {
    scene->Draw(pixels, area.Moved(-at.x(), -at.y()), at.x(), at.y());
    first = children.begin();
  }
  for (auto child = first; child != children.end(); ++child) {
    const std::optional<QRect> place = PlaceOf(*child, at);
    if (!place) continue;
    const PixelRect inside = Intersection(area, PixelRectOf(*place));
    if (!inside.Empty()) {
      Compose(static_cast<const WindowWidget&>(**child), pixels, inside, place->topLeft());
    }
  }
}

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

WaylandPresenter::WaylandPresenter(WindowWidget& widget, WaylandStage& stage)
    : widget_(widget), stage_(stage), ledger_(kMostBuffers) {
  widget_.installEventFilter(this);
}

WaylandPresenter::~WaylandPresenter() {
  ForgetSurface();
}

void WaylandPresenter::Put(const Scene&, std::span<const PixelRect> areas) {
  for (const PixelRect& area : areas) ledger_.Put(area);
  stage_.Dispatch();
  Present();
}

void WaylandPresenter::Exposed(const Scene&, const QRegion& region) {
  for (const QRect& area : region) ledger_.Put(PixelRectOf(area));
  Present();
}

// Qt lets go of a window's surface when it hides it, and makes another when it shows it again.
bool WaylandPresenter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Hide) ForgetSurface();
  return false;
}

// Before Qt has shown the window (acknowledged its configuration), its surface takes no buffer;
// a window let go of by the toolkit shows nothing more.
void WaylandPresenter::Present() {
  if (frame_ != nullptr || !ledger_.Pending() || widget_.Shown() == nullptr) return;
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
  frame_ = stage_.NextFrame(surface);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  const std::optional<BufferLedger::Picture> picture = ledger_.Next(
      PixelRectOf(widget_.rect()),
      [this](BufferLedger::Id id, const PixelRect& extent) { return Make(id, extent); });
  std::erase_if(buffers_, [this](const auto& held) { return !ledger_.Holds(held.first); });
  if (picture) {
    WaylandBuffer& buffer = *buffers_.at(picture->buffer);
    const PixelView pixels = buffer.Pixels();
    for (const PixelRect& area : picture->compose) Compose(widget_, pixels, area, {});
    for (const PixelRect& area : picture->damage) {
      wl_surface_damage_buffer(surface, area.left, area.top, area.right - area.left,
                               area.bottom - area.top);
    }
    buffer.AttachTo(surface);
    ShowAtOwnSize(surface);
  }
  wl_surface_commit(surface);
  stage_.Flush();
}

bool WaylandPresenter::Make(BufferLedger::Id id, const PixelRect& extent) {
  std::unique_ptr<WaylandBuffer> made =
      WaylandBuffer::Make(stage_.Shm(), extent.right, extent.bottom);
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
