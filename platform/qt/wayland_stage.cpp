#include "qt/wayland_stage.h"

#include <QAbstractEventDispatcher>
#include <cstring>

#include "qt/child_presenter.h"
#include "qt/wayland_native.h"
#include "qt/wayland_presenter.h"
#include "qt/window_widget.h"

namespace platform::qt {
namespace {

// A proxy of the object whose new objects go to the queue.
template <typename Object>
Object* OnQueue(Object* object, wl_event_queue* queue) {
  auto* wrapper = static_cast<Object*>(wl_proxy_create_wrapper(object));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  return wrapper;
}

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
  if (std::strcmp(interface, wl_shm_interface.name) != 0) return;
  *static_cast<wl_shm**>(data) =
      static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void Withdrawn(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistry{&Announced, &Withdrawn};

// The compositor's shared memory, bound on the queue; none when it has none.
wl_shm* ShmOf(wl_display* display, wl_event_queue* queue) {
  wl_display* wrapper = OnQueue(display, queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_shm* shm = nullptr;
  wl_registry_add_listener(registry, &kRegistry, &shm);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  return shm;
}

}  // namespace

std::unique_ptr<WaylandStage> WaylandStage::Open() {
  wl_display* display = QtDisplay();
  if (display == nullptr) return nullptr;
  wl_event_queue* queue = wl_display_create_queue(display);
  wl_shm* shm = ShmOf(display, queue);
  if (shm == nullptr) {
    wl_event_queue_destroy(queue);
    return nullptr;
  }
  return std::unique_ptr<WaylandStage>(new WaylandStage(display, queue, shm));
}

WaylandStage::WaylandStage(wl_display* display, wl_event_queue* queue, wl_shm* shm)
    : display_(display), queue_(queue), shm_(shm) {
  dispatching_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                  &QAbstractEventDispatcher::aboutToBlock, [this] { Dispatch(); });
}

WaylandStage::~WaylandStage() {
  QObject::disconnect(dispatching_);
  wl_shm_destroy(shm_);
  wl_event_queue_destroy(queue_);
}

// A borderless top-level window (the full-screen play window) is all scene: composed here with
// its child windows, it is one opaque picture on one surface, which a compositor can show as it
// is. A framed one holds controls that Qt alone paints, and Qt paints its child windows too.
std::unique_ptr<Presenter> WaylandStage::PresenterFor(WindowWidget& widget) {
  if (widget.isWindow()) {
    if (!widget.windowFlags().testFlag(Qt::FramelessWindowHint)) return nullptr;
    return std::make_unique<WaylandPresenter>(widget, *this);
  }
  auto* parent = dynamic_cast<WindowWidget*>(widget.parentWidget());
  if (parent == nullptr || parent->PaintedByQt()) return nullptr;
  return std::make_unique<ChildPresenter>(widget, *parent);
}

wl_callback* WaylandStage::NextFrame(wl_surface* surface) const {
  wl_surface* wrapper = OnQueue(surface, queue_);
  wl_callback* callback = wl_surface_frame(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  return callback;
}

void WaylandStage::Dispatch() const {
  wl_display_dispatch_queue_pending(display_, queue_);
}

void WaylandStage::Flush() const {
  wl_display_flush(display_);
}

}  // namespace platform::qt
