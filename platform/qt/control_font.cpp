#include "qt/control_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>

namespace platform::qt {
namespace {

constexpr int kPoints = 9;

QFont Make(const QString& family) {
  QFont font = family.isEmpty() ? QApplication::font() : QFont(family);
  font.setPointSize(kPoints);
  return font;
}

// The face itself must have the glyphs: Qt would borrow missing ones from other faces, in
// another design and size.
bool Covers(const QRawFont& face, std::u32string_view sample) {
  return face.isValid() && std::all_of(sample.begin(), sample.end(), [&](char32_t character) {
           return face.supportsCharacter(static_cast<uint>(character));
         });
}

}  // namespace

// The font matcher's own choice for Japanese comes first; where that face lacks some kind of
// character, the first installed Japanese face that has them all.
QFont ControlFont(std::u32string_view sample) {
  const QRawFont mapped = QRawFont::fromFont(Make({}), QFontDatabase::Japanese);
  if (Covers(mapped, sample)) return Make(mapped.familyName());
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (Covers(QRawFont::fromFont(Make(family), QFontDatabase::Japanese), sample)) {
      return Make(family);
    }
  }
  return Make({});
}

}  // namespace platform::qt
