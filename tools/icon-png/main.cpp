// icon-png: the first image of an icon file as the PNGs of an icon theme, for the desktops that
// take their application icons in that format (the Debian package's hicolor theme):
// THEME_FOLDER/<size>x<size>/apps/NAME.png at each size the software centres and menus ask for.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "pixel_steps.h"
#include "toolkit/error.h"
#include "toolkit/icon_file.h"

namespace {

constexpr std::int32_t kSizes[] = {16, 32, 48, 64, 128, 256};

bool Save(const platform::IconImage& image, const QString& folder, const QString& name) {
  // Both hold 0xAARRGGBB, row after row.
  const QImage picture(reinterpret_cast<const uchar*>(image.argb.data()), image.width, image.height,
                       image.width * 4, QImage::Format_ARGB32);
  return QDir().mkpath(folder) && picture.save(folder + "/" + name + ".png", "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: icon-png ICON_FILE THEME_FOLDER NAME\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  try {
    const platform::IconImage first = platform::DecodeIcon(bytes).front();
    for (const std::int32_t size : kSizes) {
      const QString folder =
          QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
      if (!Save(icon_png::InPixelSteps(first, size), folder, QString::fromLocal8Bit(argv[3]))) {
        std::cerr << "icon-png: cannot write in " << folder.toStdString() << '\n';
        return 1;
      }
    }
  } catch (const platform::ToolkitError& error) {
    std::cerr << "icon-png: " << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
