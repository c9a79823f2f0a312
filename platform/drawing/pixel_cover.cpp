#include "drawing/pixel_cover.h"

#include <algorithm>

namespace platform {
namespace {

struct Run {
  std::int32_t left;
  std::int32_t right;
};

// The runs of the rectangles across one band, which come from left to right, merged where they
// meet.
void RunsOf(const std::vector<PixelRect>& across, std::vector<Run>& runs) {
  runs.clear();
  for (const PixelRect& area : across) {
    if (!runs.empty() && area.left <= runs.back().right) {
      runs.back().right = std::max(runs.back().right, area.right);
    } else {
      runs.push_back({area.left, area.right});
    }
  }
}

bool FurtherLeft(const PixelRect& a, const PixelRect& b) {
  return a.left < b.left;
}

}  // namespace

std::vector<PixelRect> Cover(std::span<const PixelRect> areas) {
  std::vector<PixelRect> coming;
  std::vector<std::int32_t> edges;
  for (const PixelRect& area : areas) {
    if (area.Empty()) continue;
    coming.push_back(area);
    edges.push_back(area.top);
    edges.push_back(area.bottom);
  }
  std::sort(coming.begin(), coming.end(),
            [](const PixelRect& a, const PixelRect& b) { return a.top < b.top; });
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // across: the rectangles across the band, from left to right; open: the last band's
  // rectangles, from left to right, which the next band may lengthen.
  std::vector<PixelRect> cover, open, next, across;
  std::vector<Run> runs;
  auto first_coming = coming.begin();
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const std::int32_t top = edges[band];
    const std::int32_t bottom = edges[band + 1];
    std::erase_if(across, [top](const PixelRect& area) { return area.bottom <= top; });
    for (; first_coming != coming.end() && first_coming->top <= top; ++first_coming) {
      across.insert(std::upper_bound(across.begin(), across.end(), *first_coming, FurtherLeft),
                    *first_coming);
    }
    RunsOf(across, runs);
    next.clear();
    auto above = open.begin();
    for (const Run& run : runs) {
      for (; above != open.end() && above->left < run.left; ++above) cover.push_back(*above);
      if (above != open.end() && above->left == run.left && above->right == run.right) {
        next.push_back({run.left, above->top, run.right, bottom});
        ++above;
      } else {
        next.push_back({run.left, top, run.right, bottom});
      }
    }
    cover.insert(cover.end(), above, open.end());
    open.swap(next);
  }
  cover.insert(cover.end(), open.begin(), open.end());
  return cover;
}

}  // namespace platform
