#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/pixel_rect.h"

namespace platform {

// What a surface's buffers hold, where a compositor reads one buffer while the program draws on
// another: the areas changed since the last picture, and what each buffer missed while others
// were drawn. For the next picture it names the buffer to draw on, the areas to compose there,
// each pixel once, and the damage to send, so that every buffer shows the scene whenever it is
// shown. It calls no display system: the caller makes, attaches and destroys the buffers.
class BufferLedger {
 public:
  using Id = std::uint32_t;

  struct Picture {
    Id buffer;
    std::vector<PixelRect> compose;  // apart from each other, within the extent
    std::vector<PixelRect> damage;   // boxes around what changed since the last picture
  };

  // make(id, extent): a new buffer of the extent is made under that id; false if it cannot be.
  using Maker = std::function<bool(Id, const PixelRect&)>;

  explicit BufferLedger(std::size_t most_buffers) : most_(most_buffers) {}

  // The area changed: it goes with the next picture.
  void Put(const PixelRect& area);
  // All of it changed, as for a new surface.
  void PutAll(const PixelRect& extent);
  bool Pending() const noexcept { return !pending_.empty(); }

  // The next picture, of the extent, on a free buffer of that extent, or on one made for it,
  // which is busy from then on; none while every buffer is busy and no more may be made, and
  // what changed waits. Free buffers of another extent go first.
  std::optional<Picture> Next(const PixelRect& extent, const Maker& make);
  // The compositor is done with the buffer.
  void Released(Id buffer);
  // False for a buffer that went: the caller destroys it.
  bool Holds(Id buffer) const;

 private:
  struct Buffer {
    Id id;
    PixelRect extent;
    bool busy = false;
    std::vector<PixelRect> missed;
  };

  Buffer* Free(const PixelRect& extent, const Maker& make);
  void Missed(Buffer& buffer, const std::vector<PixelRect>& areas) const;

  std::size_t most_;
  Id next_id_ = 0;
  std::vector<Buffer> buffers_;
  std::vector<PixelRect> pending_;
};

}  // namespace platform
