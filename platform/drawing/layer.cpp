/*
 * Draws a layer's scene, then its children over it in list order, each cut to its place. Parent
 * and children know each other by plain pointers, which the destructor clears on both sides.
 */
#include "drawing/layer.h"

#include <algorithm>

namespace platform {

Layer::~Layer() {
  for (Layer* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Layer::Adopt(Layer& child) {
  child.parent_ = this;
  children_.push_back(&child);
}

// The topmost child that covers the whole area hides all beneath it, the scene too.
void Layer::Draw(const PixelView& target, const PixelRect& area, std::int32_t dx,
                 std::int32_t dy) const {
  if (scene_ == nullptr) return;
  auto first = children_.end();
  for (auto child = children_.begin(); child != children_.end(); ++child) {
    if ((*child)->Drawn() && Intersection(area, (*child)->place_) == area) first = child;
  }
  if (first == children_.end()) {
    scene_->Draw(target, area, dx, dy);
    first = children_.begin();
  }
  for (auto child = first; child != children_.end(); ++child) {
    const Layer& layer = **child;
    const PixelRect inside = Intersection(area, layer.place_);
    if (!layer.Drawn() || inside.Empty()) continue;
    // The area moves into the child's own pixels and the offset takes up the difference: for a
    // child at left 10, area left 15 becomes 5 and dx grows by 10.
    layer.Draw(target, inside.Moved(-layer.place_.left, -layer.place_.top), dx + layer.place_.left,
               dy + layer.place_.top);
  }
}

}  // namespace platform
