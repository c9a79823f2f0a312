// icon-png: the first image of an icon file as a PNG, for the desktops that take their
// application icons in that format (the Debian package's hicolor theme).
#include <QImage>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/icon_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: icon-png ICON_FILE PNG_FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  try {
    const std::vector<platform::IconImage> images = platform::DecodeIcon(bytes);
    const platform::IconImage& first = images.front();
    // Both hold 0xAARRGGBB, row after row.
    const QImage image(reinterpret_cast<const uchar*>(first.argb.data()), first.width,
                       first.height, first.width * 4, QImage::Format_ARGB32);
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::cerr << "icon-png: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const platform::ToolkitError& error) {
    std::cerr << "icon-png: " << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
