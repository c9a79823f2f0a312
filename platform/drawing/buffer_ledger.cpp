#include "drawing/buffer_ledger.h"

#include <algorithm>

#include "drawing/pixel_cover.h"

namespace platform {
namespace {

// Past this many pending areas, while the compositor asks for no picture (a window it does not
// show), they are one area around them all; past as many missed ones a buffer misses its whole
// extent, which costs no more to compose.
constexpr std::size_t kMostAreas = 1024;

// One box around two areas that meet, covering no more pixels than both, is one area to compose.
bool WorthJoining(const PixelRect& a, const PixelRect& b) {
  if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) return false;
  return Bounds(a, b).Area() <= a.Area() + b.Area();
}

// The compositor keeps a picture's damage as a region that it unites with each rectangle, which
// costs it more the more rectangles there are: damage is joined into boxes of at most twice the
// pixels of the areas they hold, as those were put, so that no box grows on its own size.
class Damage {
 public:
  void Add(const PixelRect& area) {
    for (std::size_t box = 0; box < boxes_.size(); ++box) {
      const PixelRect around = Bounds(boxes_[box], area);
      if (around.Area() <= 2 * (held_[box] + area.Area())) {
        boxes_[box] = around;
        held_[box] += area.Area();
        return;
      }
    }
    boxes_.push_back(area);
    held_.push_back(area.Area());
  }
  std::vector<PixelRect> Boxes() && { return std::move(boxes_); }

 private:
  std::vector<PixelRect> boxes_;
  std::vector<std::int64_t> held_;
};

PixelRect Around(const std::vector<PixelRect>& areas) {
  PixelRect around;
  for (const PixelRect& area : areas) around = Bounds(around, area);
  return around;
}

}  // namespace

// A sprite's place before and after a move come one after the other, and mostly overlap: one
// box around both, covering no more than both do, is one area to compose. Areas that overlap
// otherwise are composed once all the same: the picture composes their cover.
void BufferLedger::Put(const PixelRect& area) {
  if (area.Empty()) return;
  if (!pending_.empty() && WorthJoining(area, pending_.back())) {
    pending_.back() = Bounds(area, pending_.back());
    return;
  }
  pending_.push_back(area);
  if (pending_.size() > kMostAreas) pending_.assign(1, Around(pending_));
}

void BufferLedger::PutAll(const PixelRect& extent) {
  pending_.assign(1, extent);
}

std::optional<BufferLedger::Picture> BufferLedger::Next(const PixelRect& extent,
                                                        const Maker& make) {
  Buffer* buffer = Free(extent, make);
  if (buffer == nullptr) return std::nullopt;
  std::vector<PixelRect> shown;
  Damage damage;
  for (const PixelRect& area : pending_) {
    const PixelRect inside = Intersection(area, extent);
    if (inside.Empty()) continue;
    shown.push_back(inside);
    damage.Add(inside);
  }
  std::vector<PixelRect> changed = std::move(buffer->missed);
  buffer->missed.clear();
  changed.insert(changed.end(), shown.begin(), shown.end());
  Picture picture{buffer->id, {}, std::move(damage).Boxes()};
  for (const PixelRect& area : Cover(changed)) {
    const PixelRect inside = Intersection(area, extent);
    if (!inside.Empty()) picture.compose.push_back(inside);
  }
  for (Buffer& other : buffers_) {
    if (other.id != buffer->id) Missed(other, shown);
  }
  buffer->busy = true;
  pending_.clear();
  return picture;
}

BufferLedger::Buffer* BufferLedger::Free(const PixelRect& extent, const Maker& make) {
  std::erase_if(buffers_, [&extent](const Buffer& buffer) {
    return !buffer.busy && buffer.extent != extent;
  });
  const auto free = std::find_if(buffers_.begin(), buffers_.end(),
                                 [](const Buffer& buffer) { return !buffer.busy; });
  if (free != buffers_.end()) return &*free;
  if (buffers_.size() >= most_ || !make(next_id_, extent)) return nullptr;
  return &buffers_.emplace_back(Buffer{next_id_++, extent, false, {extent}});
}

void BufferLedger::Missed(Buffer& buffer, const std::vector<PixelRect>& areas) const {
  if (buffer.missed.size() + areas.size() > kMostAreas) {
    buffer.missed.assign(1, buffer.extent);
    return;
  }
  buffer.missed.insert(buffer.missed.end(), areas.begin(), areas.end());
}

void BufferLedger::Released(Id buffer) {
  for (Buffer& held : buffers_) {
    if (held.id == buffer) held.busy = false;
  }
}

bool BufferLedger::Holds(Id buffer) const {
  return std::any_of(buffers_.begin(), buffers_.end(),
                     [buffer](const Buffer& held) { return held.id == buffer; });
}

}  // namespace platform
