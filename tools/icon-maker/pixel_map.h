#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zunk::icon_maker {

// A fault in a pixel map or the manifest, with the line it is on (0: the whole text).
class InputError : public std::runtime_error {
 public:
  InputError(int line, const std::string& what)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what) {}
};

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct LegendEntry {
  char symbol = 0;
  Colour colour;
};

inline constexpr char kTransparent = '.';

// An image as its text map draws it: rows of symbols, each a colour of the legend or '.' for
// transparent. The text:
//   # a comment            (header lines only)
//   size 32 32             width and height in pixels
//   bits 4                 bits per pixel in the icon: 4 (16 colours) or 8 (256)
//   colour K 0 0 0 words   a symbol and its red, green and blue; the rest of the line describes it
//   pixels                 then exactly `height` rows of `width` symbols
struct PixelMap {
  int width = 0;
  int height = 0;
  int bits = 0;
  std::vector<LegendEntry> legend;  // in the order written
  std::vector<std::string> rows;    // top row first
};

// Raises InputError for a malformed map: a wrong size, an unknown symbol, more colours than the
// depth holds (black, which transparent pixels use, always counts as one).
PixelMap ParseMap(std::string_view text);

enum class Turn { Rotate90, Rotate180, Rotate270, Mirror };

// The map turned clockwise by 90, 180 or 270 degrees, or mirrored left to right.
PixelMap Turned(const PixelMap& map, Turn turn);

}  // namespace zunk::icon_maker
