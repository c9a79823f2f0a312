/*
 * Reads the text of a pixel map into a PixelMap, and turns such maps by quarter turns or a mirror.
 * ParseMap splits the text into lines, takes header lines up to the one that says `pixels`, checks
 * that the legend's colours fit the depth, then takes the lines after it as rows. A fault raises
 * InputError at once, so a caller gets either a fully checked map or none. Turned relies on the
 * shape this ensures, rows that match width and height, and gives back a new map.
 */
#include "tools/icon-maker/pixel_map.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <sstream>

namespace zunk::icon_maker {
namespace {

// The views point into `text`, which must outlive them. A final line break adds no empty line:
// "a\nb\n" gives two lines, while "a\n\nb" gives three.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // The last line may lack a line break; `end` is then already the size, and end + 1 would step
    // past the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole word must be a number in the range: "4x" leaves a character over, from_chars takes no
// leading plus sign, and a value too big for int comes back as an error.
int Number(const std::string& word, int low, int high, int line, const char* what) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    throw InputError(line, std::string(what) + " must be a number from " + std::to_string(low) +
                               " to " + std::to_string(high) + ", not '" + word + "'");
  }
  return value;
}

// Symbols that share a colour take one entry, and a black in the legend shares the one put in
// first. At 4 bits there is room for 16, so 15 colours other than black fit and a sixteenth raises
// the error.
void CheckPaletteFits(const PixelMap& map, int line) {
  std::vector<Colour> distinct{Colour{}};  // black: the transparent pixels' palette entry
  for (const LegendEntry& entry : map.legend) {
    if (std::find(distinct.begin(), distinct.end(), entry.colour) == distinct.end()) {
      distinct.push_back(entry.colour);
    }
  }
  const std::size_t room = std::size_t{1} << map.bits;
  if (distinct.size() > room) {
    throw InputError(line, std::to_string(distinct.size()) +
                               " colours (black included) do not fit " + std::to_string(map.bits) +
                               " bits per pixel, which hold " + std::to_string(room));
  }
}

}  // namespace

PixelMap ParseMap(std::string_view text) {
  PixelMap map;
  const std::vector<std::string_view> lines = Lines(text);
  std::size_t k = 0;
  int pixels_line = 0;
  for (; k < lines.size() && pixels_line == 0; ++k) {
    const int line = static_cast<int>(k) + 1;
    const std::vector<std::string> words = Words(lines[k]);
    if (words.empty() || words[0].starts_with('#')) continue;
    const std::string& key = words[0];
    // A known key with the wrong count of words falls through to the last branch and its error. A
    // repeated size or bits line replaces the earlier one.
    if (key == "size" && words.size() == 3) {
      map.width = Number(words[1], 1, 256, line, "the width");
      map.height = Number(words[2], 1, 256, line, "the height");
    } else if (key == "bits" && words.size() == 2) {
      map.bits = Number(words[1], 1, 32, line, "bits");
      if (map.bits != 4 && map.bits != 8) throw InputError(line, "bits must be 4 or 8");
    } else if (key == "colour" && words.size() >= 5) {
      const std::string& symbol = words[1];
      if (symbol.size() != 1 || symbol[0] == kTransparent || symbol[0] == '#') {
        throw InputError(line, "a colour's symbol must be one character other than '.' and '#'");
      }
      const bool taken = std::any_of(map.legend.begin(), map.legend.end(),
                                     [&](const LegendEntry& e) { return e.symbol == symbol[0]; });
      if (taken) throw InputError(line, "symbol '" + symbol + "' is given twice");
      map.legend.push_back(
          {symbol[0], Colour{static_cast<std::uint8_t>(Number(words[2], 0, 255, line, "red")),
                             static_cast<std::uint8_t>(Number(words[3], 0, 255, line, "green")),
                             static_cast<std::uint8_t>(Number(words[4], 0, 255, line, "blue"))}});
    } else if (key == "pixels" && words.size() == 1) {
      pixels_line = line;
    } else {
      throw InputError(line, "expected 'size W H', 'bits N', 'colour S R G B' or 'pixels'");
    }
  }
  if (pixels_line == 0) throw InputError(0, "no 'pixels' line");
  // Width and height are set together and are at least 1, so a width of 0 can only mean that no
  // size line came.
  if (map.width == 0) throw InputError(pixels_line, "no 'size' before the pixels");
  if (map.bits == 0) throw InputError(pixels_line, "no 'bits' before the pixels");
  CheckPaletteFits(map, pixels_line);

  for (; k < lines.size(); ++k) {
    const int line = static_cast<int>(k) + 1;
    const std::string_view row = TrimRight(lines[k]);
    // Once all rows are in, only blank lines may follow. A blank line before that fails the width
    // check below.
    if (std::ssize(map.rows) == map.height) {
      if (!row.empty()) throw InputError(line, "more than " + std::to_string(map.height) + " rows");
      continue;
    }
    if (std::ssize(row) != map.width) {
      throw InputError(line, "the row has " + std::to_string(row.size()) + " pixels, not " +
                                 std::to_string(map.width));
    }
    for (std::size_t x = 0; x < row.size(); ++x) {
      const char symbol = row[x];
      const bool known = symbol == kTransparent ||
                         std::any_of(map.legend.begin(), map.legend.end(),
                                     [&](const LegendEntry& e) { return e.symbol == symbol; });
      if (!known) {
        throw InputError(line, "unknown symbol '" + std::string(1, symbol) + "' in column " +
                                   std::to_string(x + 1));
      }
    }
    map.rows.emplace_back(row);
  }
  // Extra rows were refused in the loop, so this catches only a text that ends too early.
  if (std::ssize(map.rows) != map.height) {
    throw InputError(static_cast<int>(lines.size()),
                     std::to_string(map.rows.size()) + " rows, not " + std::to_string(map.height));
  }
  return map;
}

PixelMap Turned(const PixelMap& map, Turn turn) {
  const bool quarter = turn == Turn::Rotate90 || turn == Turn::Rotate270;
  // The copy carries over the depth and the legend, which no turn changes; size and rows are
  // replaced.
  PixelMap out = map;
  out.width = quarter ? map.height : map.width;
  out.height = quarter ? map.width : map.height;
  out.rows.assign(static_cast<std::size_t>(out.height),
                  std::string(static_cast<std::size_t>(out.width), kTransparent));
  // Each output pixel fetches its source pixel. For rows "abc" and "def", Rotate90 fills the first
  // output row from at(1, 0) and at(0, 0), giving "da", then "eb" and "fc"; Rotate270 gives "cf",
  // "be", "ad".
  const auto at = [&](int row, int column) {
    return map.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  for (int r = 0; r < out.height; ++r) {
    for (int c = 0; c < out.width; ++c) {
      char& pixel = out.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      switch (turn) {
        case Turn::Rotate90: pixel = at(map.height - 1 - c, r); break;
        case Turn::Rotate180: pixel = at(map.height - 1 - r, map.width - 1 - c); break;
        case Turn::Rotate270: pixel = at(c, map.width - 1 - r); break;
        case Turn::Mirror: pixel = at(r, map.width - 1 - c); break;
      }
    }
  }
  return out;
}

}  // namespace zunk::icon_maker
