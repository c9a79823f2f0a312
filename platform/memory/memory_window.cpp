/*
 * Records a window's state and works out visibility and position afresh through the chain of
 * parents, so moving or hiding a parent shows at once in its children's answers.
 */
#include "memory/memory_window.h"

namespace platform::memory {
namespace {

// As many rectangles as a scene collects before it redraws whole; reserved once, so a running
// tick allocates nothing.
constexpr std::size_t kRedrawCapacity = 256;

}  // namespace

MemoryWindow::MemoryWindow(std::vector<MemoryWindow*>& list, const WindowDesign& design,
                           Scene& scene, WindowEvents& events, MemoryWindow* parent)
    : list_(list), design_(design), scene_(scene), events_(events), parent_(parent) {
  last_redraw_.reserve(kRedrawCapacity);
  list_.push_back(this);
}

MemoryWindow::~MemoryWindow() {
  // The list holds bare pointers, so the entry must not outlive the window.
  std::erase(list_, this);
}

void MemoryWindow::Redraw(std::span<const PixelRect> areas) {
  // Only the latest rectangles are kept; an empty span still counts as a redraw.
  last_redraw_.assign(areas.begin(), areas.end());
  ++redraws_;
}

bool MemoryWindow::Shown() const noexcept {
  return visible_ && (parent_ == nullptr || parent_->Shown());
}

PixelRect MemoryWindow::Area() const noexcept {
  if (parent_ == nullptr) return place_;
  const PixelRect parent = parent_->Area();
  return place_.Moved(parent.left, parent.top);
}

PixelRect MemoryWindow::OnScreen() const noexcept {
  if (parent_ == nullptr) return place_;
  // The parent's result is already clipped by its own parent, so every ancestor clips this one.
  return Intersection(Area(), parent_->OnScreen());
}

}  // namespace platform::memory
