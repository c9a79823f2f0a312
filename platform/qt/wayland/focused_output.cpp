/*
 * Finds the output a Wayland compositor chooses for a surface that names none, by putting up a
 * tiny one and seeing where it appears. FocusedOutput opens a separate connection and hands it to
 * an OutputProbe, whose Ask binds the globals, collects the name and origin of each output, shows
 * the surface and waits for its enter event. The listeners record what arrives in the probe or its
 * outputs, and DispatchUntil is where they run. One deadline spans the waits, and a missing
 * global, a closed surface or a late answer gives no place.
 */
#include "qt/wayland/focused_output.h"

#include <poll.h>

#include <QCoreApplication>
#include <cerrno>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "qt/wayland/wayland_buffer.h"
#include "qt/wayland/wayland_extensions.h"

namespace platform::qt {
namespace {

using Clock = std::chrono::steady_clock;
namespace ext = extensions;

// An output the compositor announced, with what its listener reports. Ask gives no place for one
// without an origin, while the name may stay empty.
struct Output {
  wl_output* output = nullptr;
  wl_proxy* place = nullptr;
  std::optional<QPoint> origin;
  QString name;
};

// A connection of its own, so that Qt's threads never see its surface or its events.
class OutputProbe {
 public:
  // The deadline is a point in time, so that the waits share one limit instead of each starting
  // its own.
  OutputProbe(wl_display* display, Clock::time_point deadline)
      : display_(display), deadline_(deadline) {}
  OutputProbe(const OutputProbe&) = delete;
  OutputProbe& operator=(const OutputProbe&) = delete;
  ~OutputProbe();

  // For one call per probe: a second would overwrite proxies the destructor has to release.
  std::optional<OutputPlace> Ask();

 private:
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  // Empty handlers take the events of no interest, since libwayland aborts on an event whose
  // listener entry is null.
  static void GlobalGone(void*, wl_registry*, std::uint32_t) {}
  static void Configured(void* data, wl_proxy* layer, std::uint32_t serial, std::uint32_t,
                         std::uint32_t);
  static void Closed(void* data, wl_proxy*);
  static void Entered(void* data, wl_surface*, wl_output* output);
  static void Left(void*, wl_surface*, wl_output*) {}
  static void Placed(void* data, wl_proxy*, std::int32_t x, std::int32_t y);
  static void Ignored(void*, wl_proxy*) {}
  static void IgnoredSize(void*, wl_proxy*, std::int32_t, std::int32_t) {}
  static void Named(void* data, wl_proxy*, const char* name);
  static void IgnoredText(void*, wl_proxy*, const char*) {}

  bool DispatchUntil(const std::function<bool()>& done);
  bool Synced();
  void PlaceOutputs();
  bool ShowProbe();

  static const wl_registry_listener kRegistry;
  static const wl_surface_listener kSurface;
  static const ext::LayerSurfaceListener kLayer;
  static const ext::OutputPlaceListener kPlace;

  wl_display* display_;
  Clock::time_point deadline_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_proxy* layers_ = nullptr;
  wl_proxy* places_ = nullptr;
  std::list<Output> outputs_;  // listeners hold their addresses
  wl_surface* surface_ = nullptr;
  wl_proxy* layer_ = nullptr;
  std::unique_ptr<WaylandBuffer> buffer_;
  // The serial of the last configure event, empty until the first; ShowProbe has to acknowledge
  // it.
  std::optional<std::uint32_t> configure_;
  bool closed_ = false;
  wl_output* entered_ = nullptr;
};

// libwayland keeps the pointer to a listener, not a copy, so these tables are static.
const wl_registry_listener OutputProbe::kRegistry{&OutputProbe::Global, &OutputProbe::GlobalGone};
const wl_surface_listener OutputProbe::kSurface{&OutputProbe::Entered, &OutputProbe::Left};
const ext::LayerSurfaceListener OutputProbe::kLayer{&OutputProbe::Configured, &OutputProbe::Closed};
const ext::OutputPlaceListener OutputProbe::kPlace{&OutputProbe::Placed, &OutputProbe::IgnoredSize,
                                                   &OutputProbe::Ignored, &OutputProbe::Named,
                                                   &OutputProbe::IgnoredText};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t version) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

void OutputProbe::Global(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version) {
  auto& probe = *static_cast<OutputProbe*>(data);
  const std::string kind = interface;
  if (kind == wl_compositor_interface.name) {
    probe.compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, 1);
  } else if (kind == wl_shm_interface.name) {
    probe.shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (kind == wl_output_interface.name) {
    probe.outputs_.push_back({Bind<wl_output>(registry, name, wl_output_interface, 1)});
  } else if (kind == ext::kLayerShell.name) {
    probe.layers_ = Bind<wl_proxy>(registry, name, ext::kLayerShell, 1);
  } else if (kind == ext::kOutputManager.name) {
    // Binding above the announced version would be a protocol error, so the cap of 2 gives way to
    // a lower one: 3 is bound as 2, 1 as 1.
    probe.places_ = Bind<wl_proxy>(registry, name, ext::kOutputManager, std::min(version, 2U));
  }
}

void OutputProbe::Configured(void* data, wl_proxy*, std::uint32_t serial, std::uint32_t,
                             std::uint32_t) {
  static_cast<OutputProbe*>(data)->configure_ = serial;
}

void OutputProbe::Closed(void* data, wl_proxy*) {
  static_cast<OutputProbe*>(data)->closed_ = true;
}

void OutputProbe::Entered(void* data, wl_surface*, wl_output* output) {
  static_cast<OutputProbe*>(data)->entered_ = output;
}

void OutputProbe::Placed(void* data, wl_proxy*, std::int32_t x, std::int32_t y) {
  // The data here is the Output that PlaceOutputs registered, not the probe.
  static_cast<Output*>(data)->origin = QPoint(x, y);
}

void OutputProbe::Named(void* data, wl_proxy*, const char* name) {
  static_cast<Output*>(data)->name = QString::fromUtf8(name);
}

// Ask may have stopped at any step, so proxies that may be missing are tested first. What was made
// from another object goes before it: the layer surface before its surface, the places before
// their outputs, the registry last.
OutputProbe::~OutputProbe() {
  buffer_.reset();
  if (layer_ != nullptr) {
    wl_proxy_marshal_flags(layer_, ext::kLayerSurfaceDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  }
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  for (Output& output : outputs_) {
    if (output.place != nullptr) wl_proxy_destroy(output.place);
    wl_output_destroy(output.output);
  }
  for (wl_proxy* global : {layers_, places_}) {
    if (global != nullptr) wl_proxy_destroy(global);
  }
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_flush(display_);
}

// Reads and handles events until done says so; false when the time is up or the connection
// fails first.
bool OutputProbe::DispatchUntil(const std::function<bool()>& done) {
  while (!done()) {
    // prepare_read refuses while events wait in the queue, so these are handled first.
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) return false;
    }
    // Without this, requests could stay in the client's buffer and poll would wait for answers to
    // questions never sent.
    wl_display_flush(display_);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
    // Once the time is up poll is not called: a negative timeout would make it wait without end.
    const int answer = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
    if (answer <= 0) {
      // A prepared read has to be ended by a read or a cancel. A poll broken by a signal is then
      // tried again with the time that is left.
      wl_display_cancel_read(display_);
      if (answer < 0 && errno == EINTR) continue;
      return false;
    }
    // Reading only queues the events; dispatching calls the listeners that done depends on.
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
      return false;
    }
  }
  return true;
}

// Everything asked so far has been answered.
bool OutputProbe::Synced() {
  bool done = false;
  static const wl_callback_listener kDone{
      [](void* flag, wl_callback*, std::uint32_t) { *static_cast<bool*>(flag) = true; }};
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &kDone, &done);
  const bool synced = DispatchUntil([&done] { return done; });
  // Destroyed on a timeout too, since the listener points at done, which ends with this call.
  wl_callback_destroy(callback);
  return synced;
}

void OutputProbe::PlaceOutputs() {
  for (Output& output : outputs_) {
    output.place = wl_proxy_marshal_flags(places_, ext::kGetOutputPlace, &ext::kOutputPlace,
                                          wl_proxy_get_version(places_), 0, nullptr, output.output);
    // libwayland takes a listener as an array of function pointers in the order of the events,
    // hence the cast. Each output is its own listener data, which tells the answers apart.
    wl_proxy_add_listener(
        output.place, reinterpret_cast<void (**)()>(const_cast<ext::OutputPlaceListener*>(&kPlace)),
        &output);
  }
}

// One transparent pixel on the background layer, on no output in particular, taking neither
// the pointer nor the keys.
bool OutputProbe::ShowProbe() {
  surface_ = wl_compositor_create_surface(compositor_);
  wl_surface_add_listener(surface_, &kSurface, this);
  wl_region* nowhere = wl_compositor_create_region(compositor_);
  wl_surface_set_input_region(surface_, nowhere);
  wl_region_destroy(nowhere);
  const std::string name = QCoreApplication::applicationName().toStdString() + "-output-probe";
  layer_ = wl_proxy_marshal_flags(layers_, ext::kGetLayerSurface, &ext::kLayerSurface, 1, 0,
                                  nullptr, surface_, nullptr, ext::kBackgroundLayer, name.c_str());
  wl_proxy_add_listener(
      layer_, reinterpret_cast<void (**)()>(const_cast<ext::LayerSurfaceListener*>(&kLayer)), this);
  wl_proxy_marshal_flags(layer_, ext::kSetSize, nullptr, 1, 0, 1U, 1U);
  // This first commit carries no buffer: the layer shell wants a configure event awaited and
  // acknowledged before one is attached.
  wl_surface_commit(surface_);
  if (!DispatchUntil([this] { return configure_.has_value() || closed_; }) || closed_) {
    return false;
  }
  wl_proxy_marshal_flags(layer_, ext::kAckConfigure, nullptr, 1, 0, *configure_);
  buffer_ = WaylandBuffer::Make(shm_, 1, 1);
  if (buffer_ == nullptr) return false;
  buffer_->AttachTo(surface_);
  wl_surface_commit(surface_);
  return true;
}

std::optional<OutputPlace> OutputProbe::Ask() {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistry, this);
  if (!Synced()) return std::nullopt;
  if (compositor_ == nullptr || shm_ == nullptr || layers_ == nullptr || places_ == nullptr ||
      outputs_.empty()) {
    return std::nullopt;
  }
  PlaceOutputs();
  // The origins and names arrive in this second round trip; the first brought the globals.
  if (!Synced() || !ShowProbe()) return std::nullopt;
  if (!DispatchUntil([this] { return entered_ != nullptr || closed_; }) || closed_) {
    return std::nullopt;
  }
  for (const Output& output : outputs_) {
    // The enter event carries the same proxy that Global bound, so comparing pointers finds the
    // output.
    if (output.output == entered_ && output.origin) return OutputPlace{output.name, *output.origin};
  }
  return std::nullopt;
}

}  // namespace

std::optional<OutputPlace> FocusedOutput(std::chrono::milliseconds limit) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  std::optional<OutputPlace> place;
  {
    // The inner block ends the probe before the disconnect, as its destructor still uses the
    // display.
    OutputProbe probe(display, Clock::now() + limit);
    place = probe.Ask();
  }
  wl_display_disconnect(display);
  return place;
}

}  // namespace platform::qt
