// icon-maker: writes every icon the manifest of a pictures folder names, from its text pixel maps.
//   icon-maker assets/pictures assets/icons
// The program embeds the icons committed in assets/icons; a test keeps them in step with their
// maps.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/icon-maker/ico_writer.h"
#include "tools/icon-maker/manifest.h"
#include "tools/icon-maker/pixel_map.h"

namespace {

namespace fs = std::filesystem;
using zunk::icon_maker::IconRecipe;
using zunk::icon_maker::ImageRecipe;
using zunk::icon_maker::InputError;
using zunk::icon_maker::PixelMap;
using zunk::icon_maker::Turn;

constexpr const char* kUsage = "usage: icon-maker PICTURES_DIR OUTPUT_DIR";

// Binary mode hands over the bytes unchanged, so carriage returns reach the parsers.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the file's path before the parser's message, since the parsers see only text and cannot
// name the file.
std::runtime_error Fault(const fs::path& path, const InputError& error) {
  return std::runtime_error(path.string() + ": " + error.what());
}

// Parses the whole manifest before creating anything, so a faulty manifest leaves no output. Icons
// are then written one at a time: a bad map found later stops the run but leaves the icons already
// written.
void Run(const fs::path& pictures, const fs::path& output) {
  const fs::path manifest = pictures / "manifest.txt";
  std::vector<IconRecipe> icons;
  try {
    icons = zunk::icon_maker::ParseManifest(ReadText(manifest));
  } catch (const InputError& error) {
    throw Fault(manifest, error);
  }

  std::map<std::string, PixelMap> maps;  // each map read once, however many icons use it
  fs::create_directories(output);
  for (const IconRecipe& icon : icons) {
    std::vector<PixelMap> images;
    for (const ImageRecipe& recipe : icon.images) {
      auto found = maps.find(recipe.map);
      if (found == maps.end()) {
        const fs::path path = pictures / recipe.map;
        // A missing map is reported as a fault of the manifest, at the line of the icon that asks
        // for it.
        if (!fs::is_regular_file(path)) {
          throw Fault(manifest,
                      InputError(icon.line, recipe.map + " is not in " + pictures.string()));
        }
        try {
          found = maps.emplace(recipe.map, zunk::icon_maker::ParseMap(ReadText(path))).first;
        } catch (const InputError& error) {
          throw Fault(path, error);
        }
      }
      // A copy, because the map in the cache must stay unturned for other images that use it.
      PixelMap image = found->second;
      // Turns apply in the order written, which matters: rotating by 90 and then mirroring differs
      // from mirroring first.
      for (const Turn turn : recipe.turns) image = zunk::icon_maker::Turned(image, turn);
      images.push_back(std::move(image));
    }

    const std::vector<std::uint8_t> bytes = zunk::icon_maker::EncodeIcon(images);
    const fs::path path = output / icon.file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // covers those as well.
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
  }
  std::cout << "icon-maker: " << icons.size() << " icons written to " << output.string() << "\n";
}

}  // namespace

// Exits with 2 for a wrong number of arguments, 1 when the run fails and 0 when all icons are
// written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  try {
    Run(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "icon-maker: " << error.what() << "\n";
    return 1;
  }
}
