/*
 * Reads the manifest's text into icon recipes, one for each line of the form "name.ico: image +
 * image". ParseManifest splits off the name and cuts the rest at each plus sign, and ParseImage
 * reads a piece as a map name followed by its turns. The first fault throws an InputError with its
 * line number, so a caller gets a full list or none.
 */
#include "tools/icon-maker/manifest.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <utility>

namespace zunk::icon_maker {
namespace {

// A plain file name: the tool reads and writes only inside the folders it is given.
bool PlainName(const std::string& name, std::string_view extension) {
  // The name must be longer than the extension, so ".ico" alone fails.
  return name.size() > extension.size() && name.ends_with(extension) &&
         name.find_first_of("/\\:") == std::string::npos && !name.starts_with('.');
}

ImageRecipe ParseImage(const std::string& text, int line) {
  std::istringstream in(text);
  ImageRecipe image;
  if (!(in >> image.map) || !PlainName(image.map, ".txt")) {
    throw InputError(line, "an image must start with its map's file name (name.txt)");
  }
  // Keeps the turns in written order: "a.txt rotate 90 mirror" gives Rotate90, then Mirror.
  for (std::string word; in >> word;) {
    if (word == "mirror") {
      image.turns.push_back(Turn::Mirror);
    } else if (std::string angle; word == "rotate" && in >> angle) {
      if (angle == "90") {
        image.turns.push_back(Turn::Rotate90);
      } else if (angle == "180") {
        image.turns.push_back(Turn::Rotate180);
      } else if (angle == "270") {
        image.turns.push_back(Turn::Rotate270);
      } else {
        throw InputError(line, "rotate takes 90, 180 or 270, not '" + angle + "'");
      }
    } else {
      // Also reached when "rotate" is the last word, since reading its angle then fails.
      throw InputError(line, "expected 'rotate 90|180|270' or 'mirror', not '" + word + "'");
    }
  }
  return image;
}

}  // namespace

std::vector<IconRecipe> ParseManifest(std::string_view text) {
  std::vector<IconRecipe> icons;
  std::istringstream in{std::string(text)};
  int line = 0;
  for (std::string row; std::getline(in, row);) {
    // Counted before blank lines and comments are skipped, so the numbers match the file.
    ++line;
    if (row.ends_with('\r')) row.pop_back();
    const std::size_t start = row.find_first_not_of(" \t");
    if (start == std::string::npos || row[start] == '#') continue;

    const std::size_t colon = row.find(':');
    if (colon == std::string::npos) throw InputError(line, "expected 'name.ico: image + ...'");
    IconRecipe icon;
    icon.line = line;
    std::istringstream name(row.substr(0, colon));
    std::string extra;
    // Reading a second word must fail, which rules out names with spaces.
    if (!(name >> icon.file) || name >> extra || !PlainName(icon.file, ".ico")) {
      throw InputError(line, "an icon's name must be one file name ending in .ico");
    }
    const bool taken = std::any_of(icons.begin(), icons.end(), [&](const IconRecipe& other) {
      return other.file == icon.file;
    });
    if (taken) throw InputError(line, icon.file + " is named twice");

    std::string images = row.substr(colon + 1);
    for (std::size_t from = 0;;) {
      const std::size_t plus = images.find('+', from);
      // Without a further plus sign the length is huge and substr stops at the end of the text. A
      // trailing plus leaves an empty piece, which ParseImage refuses.
      icon.images.push_back(ParseImage(images.substr(from, plus - from), line));
      if (plus == std::string::npos) break;
      from = plus + 1;
    }
    icons.push_back(std::move(icon));
  }
  // No single line is at fault here, so the line number is 0.
  if (icons.empty()) throw InputError(0, "the manifest names no icons");
  return icons;
}

}  // namespace zunk::icon_maker
