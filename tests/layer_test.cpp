/*
 * Draws small trees of layers into an 8x4 pixel buffer and compares the result as rows of letters.
 * The window layer adopts the others, which are placed, shown, hidden and let go between drawings.
 * Drawn makes one Draw call on a fresh buffer, so each picture shows just what that call painted
 * within its area.
 */
#include "drawing/layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Layer;
using platform::PixelRect;
using platform::Scene;

// Each scene is one colour, 0x00RRGGBB on the target, whose letter the picture shows.
struct Colours {
  Scene window{0x000000AA};  // Windows colour values: blue, green and red bytes
  Scene box{0x0000BB00};
  Scene top{0x00CC0000};
};

// A 8x4 target, a row of letters each: w (window), b (box), t (top), . (not drawn).
std::vector<std::string> Drawn(const Layer& layer, const PixelRect& area) {
  // Starts at 0, a colour none of the scenes has, so untouched pixels show as dots.
  std::vector<std::uint32_t> pixels(8 * 4, 0);
  layer.Draw({pixels.data(), 8, 4, 8, platform::PixelOrder::Rgb}, area);
  std::vector<std::string> rows(4);
  for (std::size_t at = 0; at < pixels.size(); ++at) {
    const std::uint32_t pixel = pixels[at] & 0xFFFFFFu;
    // Red and blue trade places against Colours: the window's 0x000000AA arrives as 0xAA0000.
    rows[at / 8] += pixel == 0xAA0000u   ? 'w'
                    : pixel == 0x00BB00u ? 'b'
                    : pixel == 0x0000CCu ? 't'
                                         : '.';
  }
  return rows;
}

TEST(Layer, ComposesTheShownChildrenOverTheSceneWhereTheyLieTheLastOnTop) {
  Colours colours;
  colours.window.SetExtent(8, 4);
  colours.box.SetExtent(4, 2);
  colours.top.SetExtent(2, 2);
  Layer window(colours.window);
  Layer box(colours.box);
  Layer top(colours.top);
  window.Adopt(box);
  window.Adopt(top);
  // Right and bottom are exclusive: columns 1 to 4, rows 1 and 2.
  box.Place({1, 1, 5, 3});
  box.Show(true);
  top.Place({4, 2, 6, 4});
  top.Show(true);
  EXPECT_EQ(Drawn(window, {0, 0, 8, 4}),
            (std::vector<std::string>{"wwwwwwww", "wbbbbwww", "wbbbttww", "wwwwttww"}));
  EXPECT_EQ(Drawn(window, {2, 1, 3, 2}),
            (std::vector<std::string>{"........", "..b.....", "........", "........"}))
      << "an area within a child is the child's";
  top.Show(false);
  EXPECT_EQ(Drawn(window, {0, 2, 8, 4}),
            (std::vector<std::string>{"........", "........", "wbbbbwww", "wwwwwwww"}));
  box.Detach();
  EXPECT_EQ(Drawn(window, {2, 1, 3, 2}),
            (std::vector<std::string>{"........", "..w.....", "........", "........"}))
      << "a child let go of draws nothing, the window beneath shows";
}

TEST(Layer, AChildThatGoesLeavesItsParent) {
  Colours colours;
  colours.window.SetExtent(8, 4);
  Layer window(colours.window);
  {
    // Ends while still adopted and shown over the whole window, so a parent that kept it would
    // draw a dead layer.
    Layer box(colours.box);
    window.Adopt(box);
    box.Place({0, 0, 8, 4});
    box.Show(true);
  }
  EXPECT_EQ(Drawn(window, {0, 0, 8, 1})[0], "wwwwwwww");
}

}  // namespace
