#include "drawing/scene.h"

#include <utility>

namespace platform {
namespace {

// Beyond this many separate rectangles one redraw of the whole window is cheaper; the list is
// reserved once, so collecting changes never allocates while the program runs.
constexpr std::size_t kMaxChanges = 256;

// Two rectangles that meet are redrawn as one when their bounds hold no more pixels than the two:
// a short step of a sprite overlaps most of its old place, a long or slanting one little of it.
bool JoinsCheaply(const PixelRect& a, const PixelRect& b) noexcept {
  return !Intersection(a, b).Empty() && Bounds(a, b).Area() <= a.Area() + b.Area();
}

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
  changed_items_.reserve(items_.size());
  ItemChanged(items_.size() - 1);
  return items_.size() - 1;
}

void Scene::SetPicture(std::size_t item, const Picture& picture) {
  Item& changed = items_[item];
  if (changed.picture == picture) return;
  changed.picture = picture;
  changed.width = picture.Width();
  changed.height = picture.Height();
  ItemChanged(item);
}

void Scene::Move(std::size_t item, std::int32_t x, std::int32_t y) {
  Item& changed = items_[item];
  if (changed.x == x && changed.y == y) return;
  changed.x = x;
  changed.y = y;
  ItemChanged(item);
}

void Scene::SetVisible(std::size_t item, bool visible) {
  Item& changed = items_[item];
  if (changed.visible == visible) return;
  changed.visible = visible;
  ItemChanged(item);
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

// The rectangles wait until the changes are collected: an image control that moves and changes
// its picture in one handler then counts once.
void Scene::ItemChanged(std::size_t index) {
  Item& item = items_[index];
  item.shown = item.visible ? item.picture.Shown().Moved(item.x, item.y) : PixelRect{};
  if (item.changed) return;
  item.changed = true;
  changed_items_.push_back(index);
}

std::span<const PixelRect> Scene::Changes() noexcept {
  CollectItems();
  return changes_;
}

void Scene::ClearChanges() noexcept {
  CollectItems();
  changes_.clear();
}

void Scene::CollectItems() noexcept {
  for (const std::size_t index : changed_items_) {
    Item& item = items_[index];
    Changed(item.was_shown);
    item.was_shown = item.shown;
    Changed(item.was_shown);
    item.changed = false;
  }
  changed_items_.clear();
}

// A sprite's old and new place come in pairs, so only the last rectangle is a candidate to join.
void Scene::Changed(const PixelRect& area) {
  const PixelRect clipped = Intersection(area, extent_);
  if (clipped.Empty()) return;
  if (!changes_.empty() && JoinsCheaply(changes_.back(), clipped)) {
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
    const PixelRect shown = Intersection(item.shown, clip);
    if (shown.Empty()) continue;
    DrawImage(target, item.picture.First(), item.x + dx, item.y + dy, shown.Moved(dx, dy));
  }
}

}  // namespace platform
