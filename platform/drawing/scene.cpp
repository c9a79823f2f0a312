#include "drawing/scene.h"

#include <utility>

namespace platform {
namespace {

// Beyond this many separate rectangles one redraw of the whole window is cheaper; the list is
// reserved once, so collecting changes never allocates while the program runs.
constexpr std::size_t kMaxChanges = 256;

}  // namespace

Scene::Scene(Color background) : background_(background) {
  changes_.reserve(kMaxChanges);
}

void Scene::SetExtent(std::int32_t width, std::int32_t height) {
  extent_ = {0, 0, width, height};
  ChangedAll();
}

std::size_t Scene::Add(const Picture& picture, std::int32_t x, std::int32_t y, bool visible) {
  items_.push_back(Item{picture, x, y, visible});
  ChangedItem(items_.back());
  return items_.size() - 1;
}

void Scene::SetPicture(std::size_t item, const Picture& picture) {
  Item& changed = items_[item];
  if (changed.picture == picture) return;
  ChangedItem(changed);
  changed.picture = picture;
  changed.width = picture.Width();
  changed.height = picture.Height();
  ChangedItem(changed);
}

void Scene::Move(std::size_t item, std::int32_t x, std::int32_t y) {
  Item& changed = items_[item];
  if (changed.x == x && changed.y == y) return;
  ChangedItem(changed);
  changed.x = x;
  changed.y = y;
  ChangedItem(changed);
}

void Scene::SetVisible(std::size_t item, bool visible) {
  Item& changed = items_[item];
  if (changed.visible == visible) return;
  changed.visible = visible;
  Changed(changed.Rect());
}

std::optional<std::size_t> Scene::HitTest(std::int32_t x, std::int32_t y) const {
  for (std::size_t k = items_.size(); k-- > 0;) {
    const PixelRect rect = items_[k].Rect();
    if (items_[k].visible && x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
      return k;
    }
  }
  return std::nullopt;
}

void Scene::SetPressHandler(std::size_t item, PressHandler handler) {
  items_[item].pressed = std::move(handler);
}

bool Scene::Press(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y,
                  const std::function<void(const std::function<void()>&)>& raise) const {
  const std::optional<std::size_t> hit = HitTest(x, y);
  if (!hit) return false;
  const Item& item = items_[*hit];
  // The handler runs on its own copy of all it needs: it may change the image controls, and so
  // replace this very handler or move the items.
  const PressHandler handler = item.pressed;
  const auto at_x = static_cast<float>(x - item.x);
  const auto at_y = static_cast<float>(y - item.y);
  if (handler) raise([&] { handler(button, shift, at_x, at_y); });
  return true;
}

void Scene::ChangedItem(const Item& item) {
  if (item.visible) Changed(item.Rect());
}

// A rectangle that overlaps the last one joins it: a sprite's old and new place come in pairs.
void Scene::Changed(const PixelRect& area) {
  const PixelRect clipped = Intersection(area, extent_);
  if (clipped.Empty()) return;
  if (!changes_.empty() && !Intersection(changes_.back(), clipped).Empty()) {
    changes_.back() = Bounds(changes_.back(), clipped);
  } else if (changes_.size() < kMaxChanges) {
    changes_.push_back(clipped);
  } else {
    ChangedAll();
  }
}

void Scene::ChangedAll() {
  changes_.clear();
  if (!extent_.Empty()) changes_.push_back(extent_);
}

void Scene::Draw(const PixelView& target, const PixelRect& area, std::int32_t dx,
                 std::int32_t dy) const {
  const PixelRect clip = Intersection(area, extent_);
  if (clip.Empty()) return;
  const PixelRect on_target = clip.Moved(dx, dy);
  if (image_ == nullptr) {
    Fill(target, on_target, background_);
  } else {
    const PixelView image = image_->Pixels();
    if (Intersection(clip, image.Extent()) != clip) Fill(target, on_target, background_);
    Copy(target, image, clip, dx, dy);
  }
  for (const Item& item : items_) {
    if (!item.visible || Intersection(item.Rect(), clip).Empty()) continue;
    DrawImage(target, item.picture.First(), item.x + dx, item.y + dy, on_target);
  }
}

}  // namespace platform
