#include "qt/control_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace platform::qt {
namespace {

constexpr int kPoints = 9;

// In pixels from the given dots per inch: Qt would convert points with its own.
QFont Make(const QString& family, int dpi) {
  QFont font = family.isEmpty() ? QApplication::font() : QFont(family);
  font.setPixelSize(static_cast<int>(std::lround(kPoints * dpi / 72.0)));
  return font;
}

// The face itself must have the glyphs: Qt would borrow missing ones from other faces, in
// another design and size. Where no font can be loaded, Qt's stand-in, which draws a box for
// every character, has no character map and no name.
bool Covers(const QRawFont& face, std::u32string_view sample) {
  return face.isValid() && !face.fontTable("cmap").isEmpty() &&
         std::all_of(sample.begin(), sample.end(), [&](char32_t character) {
           return face.supportsCharacter(static_cast<uint>(character));
         });
}

}  // namespace

// The font matcher's own choice for Japanese comes first; where that face lacks some kind of
// character, the first installed Japanese face that has them all.
QFont ControlFont(std::u32string_view sample, int dpi) {
  const QRawFont mapped = QRawFont::fromFont(Make({}, dpi), QFontDatabase::Japanese);
  if (Covers(mapped, sample)) return Make(mapped.familyName(), dpi);
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (Covers(QRawFont::fromFont(Make(family, dpi), QFontDatabase::Japanese), sample)) {
      return Make(family, dpi);
    }
  }
  return Make({}, dpi);
}

}  // namespace platform::qt
