#pragma once

#include <cstdint>
#include <vector>

#include "drawing/pixel_rect.h"
#include "drawing/pixels.h"
#include "drawing/scene.h"

namespace platform {

// A window's scene where the window lies in its parent, with the layers of the child windows it
// composes over it, the last adopted on top: what one picture of the window shows. The toolkit's
// calls place and show it; a layer let go of by the toolkit draws nothing more.
class Layer {
 public:
  explicit Layer(const Scene& scene) noexcept : scene_(&scene) {}
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // The child is composed over this one until either goes.
  void Adopt(Layer& child);
  void Detach() noexcept { scene_ = nullptr; }
  bool Detached() const noexcept { return scene_ == nullptr; }
  // In the parent's pixels.
  void Place(const PixelRect& place) noexcept { place_ = place; }
  void Show(bool shown) noexcept { shown_ = shown; }
  const PixelRect& Placed() const noexcept { return place_; }

  // Composes the area of the layer, in its own pixels, into target: its scene, then its shown
  // children over it, each pixel once where a child covers the whole area. The layer's pixel
  // (x, y) lands on target's (x+dx, y+dy).
  void Draw(const PixelView& target, const PixelRect& area, std::int32_t dx = 0,
            std::int32_t dy = 0) const;

 private:
  bool Drawn() const noexcept { return shown_ && scene_ != nullptr; }

  const Scene* scene_;
  Layer* parent_ = nullptr;
  std::vector<Layer*> children_;
  PixelRect place_;
  bool shown_ = false;
};

}  // namespace platform
