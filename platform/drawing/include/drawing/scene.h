#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/picture.h"
#include "drawing/pixels.h"

namespace platform {

// What one window shows, in its own pixels: a background (a persistent image, or a colour where
// the image does not reach) and the windowless image controls lying on it, drawn in the order they
// were added, the last on top. It collects the rectangles that changed so that the window redraws
// only those.
class Scene {
 public:
  explicit Scene(Color background);

  // The window's inner size; rectangles outside it are never drawn.
  void SetExtent(std::int32_t width, std::int32_t height);
  Color Background() const noexcept { return background_; }
  // The persistent image drawn under the images; none shows the background colour alone.
  void SetImage(PixelSource* image) noexcept { image_ = image; }

  // A new image control; returns its number.
  std::size_t Add(const Picture& picture, std::int32_t x, std::int32_t y, bool visible);
  const Picture& PictureOf(std::size_t item) const { return items_[item].picture; }
  bool Visible(std::size_t item) const { return items_[item].visible; }
  // Where the image control lies, at its picture's size, shown or not.
  PixelRect PlaceOf(std::size_t item) const { return items_[item].Rect(); }
  void SetPicture(std::size_t item, const Picture& picture);
  void Move(std::size_t item, std::int32_t x, std::int32_t y);
  void SetVisible(std::size_t item, bool visible);

  // The topmost shown image control covering the pixel, if any.
  std::optional<std::size_t> HitTest(std::int32_t x, std::int32_t y) const;

  // Something drew on the area (or anywhere) other than through the image controls.
  void Changed(const PixelRect& area);
  void ChangedAll();

  // Composes the area into target, the scene's pixel (x, y) landing on target's (x+dx, y+dy).
  void Draw(const PixelView& target, const PixelRect& area, std::int32_t dx = 0,
            std::int32_t dy = 0) const;

  // The rectangles changed since the last ClearChanges, within the extent. The image controls
  // count only where they were shown then and where they are now, not the places they passed.
  std::span<const PixelRect> Changes() noexcept;
  void ClearChanges() noexcept;

 private:
  struct Item {
    Picture picture;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool visible = false;
    // The picture's size, kept at hand: a hit test asks every item for its place.
    std::int32_t width = picture.Width();
    std::int32_t height = picture.Height();
    // Where its shown pixels lie now, kept at hand for every redraw, and where they lay when the
    // changes were last collected.
    PixelRect shown;
    PixelRect was_shown;
    bool changed = false;
    PixelRect Rect() const noexcept { return {x, y, x + width, y + height}; }
  };

  void ItemChanged(std::size_t index);
  void CollectItems() noexcept;

  Color background_;
  PixelRect extent_;
  PixelSource* image_ = nullptr;
  std::vector<Item> items_;
  std::vector<std::size_t> changed_items_;
  std::vector<PixelRect> changes_;
};

}  // namespace platform
