/*
 * Gives Qt's Wayland connection a second event queue, for shared memory and frame callbacks. Open
 * makes the queue and binds wl_shm with one blocking roundtrip. From then on Qt reads the
 * connection, and Dispatch, called directly or just before the event loop blocks, runs the
 * listeners.
 */
#include "qt/wayland/wayland_queue.h"

#include <QAbstractEventDispatcher>
#include <cstring>

#include "qt/wayland/wayland_native.h"

namespace platform::qt {
namespace {

// A proxy of the object whose new objects go to the queue.
template <typename Object>
Object* OnQueue(Object* object, wl_event_queue* queue) {
  auto* wrapper = static_cast<Object*>(wl_proxy_create_wrapper(object));
  // Only the wrapper changes queue; the object itself stays on Qt's. What is made through the
  // wrapper starts on this queue, so none of its events can slip onto Qt's first.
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
  // Blocks until the compositor has answered, running Announced for its globals, which fills shm.
  // The listener holds the address of that local, so the registry must not outlive this call.
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  return shm;
}

}  // namespace

std::unique_ptr<WaylandQueue> WaylandQueue::Open() {
  wl_display* display = QtDisplay();
  if (display == nullptr) return nullptr;
  wl_event_queue* queue = wl_display_create_queue(display);
  wl_shm* shm = ShmOf(display, queue);
  if (shm == nullptr) {
    wl_event_queue_destroy(queue);
    return nullptr;
  }
  return std::unique_ptr<WaylandQueue>(new WaylandQueue(display, queue, shm));
}

WaylandQueue::WaylandQueue(wl_display* display, wl_event_queue* queue, wl_shm* shm)
    : display_(display), queue_(queue), shm_(shm) {
  dispatching_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                  &QAbstractEventDispatcher::aboutToBlock, [this] { Dispatch(); });
}

WaylandQueue::~WaylandQueue() {
  // Disconnected first, so that no later aboutToBlock dispatches a destroyed queue; the queue goes
  // last, after the wl_shm attached to it.
  QObject::disconnect(dispatching_);
  wl_shm_destroy(shm_);
  wl_event_queue_destroy(queue_);
}

wl_callback* WaylandQueue::NextFrame(wl_surface* surface) const {
  wl_surface* wrapper = OnQueue(surface, queue_);
  wl_callback* callback = wl_surface_frame(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  return callback;
}

void WaylandQueue::Dispatch() const {
  // Neither reads the socket nor waits.
  wl_display_dispatch_queue_pending(display_, queue_);
}

void WaylandQueue::Flush() const {
  wl_display_flush(display_);
}

}  // namespace platform::qt
