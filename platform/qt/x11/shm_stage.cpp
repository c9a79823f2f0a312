#include "qt/x11/shm_stage.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <QtGlobal>
#include <algorithm>

#include "drawing/bands.h"
#include "qt/x11/xcb_connection.h"

namespace platform::qt {
namespace {

// Four MiB: more than a tick of a hundred moving sprites, so the stage seldom waits.
constexpr std::int32_t kCapacity = 1 << 20;

// A server without the extension (Xvfb -extension MIT-SHM, a forwarded untrusted client) ends
// the connection at the first request of it, so its presence is asked first.
bool SharesMemory(xcb_connection_t* connection) {
  if (qEnvironmentVariableIsSet("QT_X11_NO_MITSHM")) return false;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
  if (extension == nullptr || extension->present == 0) return false;
  const ReplyOf<xcb_shm_query_version_reply_t> version(
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
  return version != nullptr;
}

// 32 bits a pixel, the low byte blue, as the scene's Rgb pixels are in this machine's memory.
bool HoldsRgb32(const xcb_setup_t& setup, const xcb_screen_t& screen) {
  if (setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool wide = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem != 0;
       xcb_format_next(&format)) {
    if (format.data->depth == screen.root_depth) wide = format.data->bits_per_pixel == 32;
  }
  for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem != 0;
       xcb_depth_next(&depth)) {
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0;
         xcb_visualtype_next(&visual)) {
      if (visual.data->visual_id != screen.root_visual) continue;
      return wide && visual.data->red_mask == 0xFF0000u && visual.data->green_mask == 0xFF00u &&
             visual.data->blue_mask == 0xFFu;
    }
  }
  return false;
}

// Memory the server has attached as the segment, marked for removal at once so that it goes with
// the last of the two processes to let go of it, however this one ends; null when there is none.
std::uint32_t* AttachedSegment(xcb_connection_t* connection, xcb_shm_seg_t segment) {
  const int id = shmget(IPC_PRIVATE, kCapacity * sizeof(std::uint32_t), IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = shmat(id, nullptr, 0);
  shmctl(id, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  const ReplyOf<xcb_generic_error_t> refused(xcb_request_check(
      connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), 1)));
  if (refused != nullptr) {
    shmdt(memory);
    return nullptr;
  }
  return static_cast<std::uint32_t*>(memory);
}

// A native window whose areas are composed on memory the X server shares and put on the window
// by the server from there, past Qt's painting.
class ShmPresenter final : public Presenter {
 public:
  ShmPresenter(const QWidget& widget, const Layer& layer, ShmStage& stage)
      : widget_(widget), layer_(layer), stage_(stage) {}

  void Put(std::span<const PixelRect> areas) override {
    for (const PixelRect& area : areas) Show(area);
    stage_.Flush();
  }
  void Exposed(const QRegion& region) override {
    for (const QRect& area : region) Show(PixelRectOf(area));
    stage_.Flush();
  }
  bool PaintedByQt() const override { return false; }

 private:
  void Show(const PixelRect& area) {
    stage_.Show(static_cast<xcb_window_t>(widget_.effectiveWinId()), layer_,
                Intersection(area, PixelRectOf(widget_.rect())));
  }

  const QWidget& widget_;
  const Layer& layer_;
  ShmStage& stage_;
};

}  // namespace

std::unique_ptr<ShmStage> ShmStage::Open() {
  xcb_connection_t* connection = QtConnection();
  if (connection == nullptr || !SharesMemory(connection)) return nullptr;
  const xcb_setup_t& setup = *xcb_get_setup(connection);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(&setup).data;
  if (screen == nullptr || !HoldsRgb32(setup, *screen)) return nullptr;
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  std::uint32_t* pixels = AttachedSegment(connection, segment);
  if (pixels == nullptr) return nullptr;
  return std::unique_ptr<ShmStage>(new ShmStage(connection, *screen, segment, pixels));
}

ShmStage::ShmStage(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_shm_seg_t segment,
                   std::uint32_t* pixels)
    : connection_(connection),
      depth_(screen.root_depth),
      segment_(segment),
      context_(xcb_generate_id(connection)),
      pixels_(pixels) {
  const std::uint32_t no_exposures = 0;
  xcb_create_gc(connection_, context_, screen.root, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
}

ShmStage::~ShmStage() {
  xcb_free_gc(connection_, context_);
  xcb_shm_detach(connection_, segment_);
  xcb_flush(connection_);
  shmdt(pixels_);
}

// A child window is a native window of its own, which the server fills from the segment. A
// top-level one, with its frame and controls, is Qt's to paint.
std::unique_ptr<Presenter> ShmStage::PresenterFor(const QWidget& widget, const Layer& layer,
                                                  Presenter*) {
  if (widget.isWindow() || !Suits(static_cast<xcb_window_t>(widget.effectiveWinId()))) {
    return nullptr;
  }
  return std::make_unique<ShmPresenter>(widget, layer, *this);
}

bool ShmStage::Suits(xcb_window_t window) const {
  const ReplyOf<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  return geometry != nullptr && geometry->depth == depth_;
}

// Each band has pixels of its own in the segment: the server reads them when it gets to the
// request.
void ShmStage::Show(xcb_window_t window, const Layer& layer, const PixelRect& area) {
  ComposeInBands(
      layer, area, kCapacity, PixelOrder::Rgb, [this](std::int32_t count) { return Take(count); },
      [&](const PixelView& view, const PixelRect& band) {
        const auto offset =
            static_cast<std::uint32_t>(view.pixels - pixels_) * std::uint32_t{sizeof *pixels_};
        const auto width = static_cast<std::uint16_t>(view.width);
        const auto rows = static_cast<std::uint16_t>(view.height);
        xcb_shm_put_image(connection_, window, context_, width, rows, 0, 0, width, rows,
                          static_cast<std::int16_t>(band.left), static_cast<std::int16_t>(band.top),
                          depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, offset);
      });
}

void ShmStage::Flush() const {
  xcb_flush(connection_);
}

// The server reads the segment as it carries out each request, so once it has answered one sent
// after them all, every part of the segment is free again.
std::uint32_t* ShmStage::Take(std::int32_t count) {
  if (used_ + count > kCapacity) {
    ReplyOf<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    used_ = 0;
  }
  std::uint32_t* taken = pixels_ + used_;
  used_ += count;
  return taken;
}

}  // namespace platform::qt
