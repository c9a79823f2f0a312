#include "qt/wayland_presenter.h"

#include <QEvent>
#include <QWindow>
#include <optional>
#include <vector>

#include "drawing/pixel_cover.h"
#include "qt/wayland_native.h"
#include "qt/wayland_stage.h"
#include "qt/window_widget.h"

namespace platform::qt {
namespace {

// One buffer the compositor shows, one it may still read from, and one to draw on.
constexpr std::size_t kMostBuffers = 3;
// Past this many pending areas, while the compositor asks for no frame (a window it does not
// show), they are one area around them all.
constexpr std::size_t kMostPending = 4096;

// One box around two areas that meet, covering no more pixels than both, is one area to compose.
bool WorthJoining(const PixelRect& a, const PixelRect& b) {
  if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) return false;
  return Bounds(a, b).Area() <= a.Area() + b.Area();
}

// The compositor keeps a picture's damage as a region that it unites with each rectangle, which
// costs it more the more rectangles there are: damage is joined into boxes up to twice the
// pixels of what they hold.
bool WorthJoiningDamage(const PixelRect& a, const PixelRect& b) {
  return Bounds(a, b).Area() <= 2 * (a.Area() + b.Area());
}

// Joins the area into the first of the areas worth joining it; false if there is none.
template <typename Worth>
bool Join(std::vector<PixelRect>& areas, const PixelRect& area, Worth worth) {
  for (PixelRect& other : areas) {
    if (worth(area, other)) {
      other = Bounds(area, other);
      return true;
    }
  }
  return false;
}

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
    : widget_(widget), stage_(stage) {
  widget_.installEventFilter(this);
}

WaylandPresenter::~WaylandPresenter() {
  ForgetSurface();
}

void WaylandPresenter::Put(const Scene&, std::span<const PixelRect> areas) {
  for (const PixelRect& area : areas) Add(area);
  stage_.Dispatch();
  Present();
}

void WaylandPresenter::Exposed(const Scene&, const QRegion& region) {
  for (const QRect& area : region) Add(PixelRectOf(area));
  Present();
}

// Qt lets go of a window's surface when it hides it, and makes another when it shows it again.
bool WaylandPresenter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Hide) ForgetSurface();
  return false;
}

// A sprite's areas of the ticks between two frames mostly overlap: one around two that cover no
// more than both do is one area to compose, not two.
void WaylandPresenter::Add(const PixelRect& area) {
  if (area.Empty() || Join(pending_, area, WorthJoining)) return;
  if (pending_.size() < kMostPending) {
    pending_.push_back(area);
    return;
  }
  PixelRect around = area;
  for (const PixelRect& other : pending_) around = Bounds(around, other);
  pending_.assign(1, around);
}

// Before Qt has shown the window (acknowledged its configuration), its surface takes no buffer;
// a window let go of by the toolkit shows nothing more.
void WaylandPresenter::Present() {
  if (frame_ != nullptr || pending_.empty() || widget_.Shown() == nullptr) return;
  QWindow* window = widget_.windowHandle();
  wl_surface* surface = window != nullptr && window->isExposed() ? SurfaceOf(*window) : nullptr;
  if (surface == nullptr) return;
  if (surface != surface_) Adopt(surface);
  Commit(surface);
}

void WaylandPresenter::Adopt(wl_surface* surface) {
  surface_ = surface;
  pending_.assign(1, PixelRectOf(widget_.rect()));
}

// Without a free buffer the commit asks for the next frame alone, and the areas wait for it.
void WaylandPresenter::Commit(wl_surface* surface) {
  frame_ = stage_.NextFrame(surface);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  if (WaylandBuffer* buffer = FreeBuffer()) {
    const PixelRect extent = buffer->Extent();
    std::vector<PixelRect> changed = buffer->TakeMissed();
    std::vector<PixelRect> damage;
    for (const PixelRect& area : pending_) {
      const PixelRect shown = Intersection(area, extent);
      if (shown.Empty()) continue;
      changed.push_back(shown);
      if (!Join(damage, shown, WorthJoiningDamage)) damage.push_back(shown);
    }
    for (const PixelRect& area : damage) {
      wl_surface_damage_buffer(surface, area.left, area.top, area.right - area.left,
                               area.bottom - area.top);
    }
    const PixelView pixels = buffer->Pixels();
    for (const PixelRect& area : Cover(changed)) {
      Compose(widget_, pixels, Intersection(area, extent), {});
    }
    for (const auto& other : buffers_) {
      if (other.get() != buffer) other->Missed(pending_);
    }
    buffer->AttachTo(surface);
    ShowAtOwnSize(surface);
    pending_.clear();
  }
  wl_surface_commit(surface);
  stage_.Flush();
}

// A free buffer of the window's size; one of another size goes once the compositor is done
// with it.
WaylandBuffer* WaylandPresenter::FreeBuffer() {
  const PixelRect extent = PixelRectOf(widget_.rect());
  std::erase_if(buffers_, [&extent](const auto& buffer) {
    return !buffer->Busy() && buffer->Extent() != extent;
  });
  for (const auto& buffer : buffers_) {
    if (!buffer->Busy()) return buffer.get();
  }
  if (buffers_.size() == kMostBuffers) return nullptr;
  auto made = WaylandBuffer::Make(stage_.Shm(), extent.right, extent.bottom);
  if (made == nullptr) return nullptr;
  return buffers_.emplace_back(std::move(made)).get();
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
