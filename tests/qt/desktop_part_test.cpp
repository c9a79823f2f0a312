// The screen's part of the portal's picture, whatever the picture's size, shape and format: the
// picture's own colours over the whole screen, never black, never read past the picture.
#include "qt/wayland/desktop_part.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

namespace {

using platform::qt::DesktopPart;

// The right colour starts at column width / 2: in a picture 100 wide, columns 0 to 49 are left and
// 50 to 99 right.
QImage TwoHalves(QSize size, QImage::Format format, QColor left, QColor right) {
  QImage picture(size, format);
  picture.fill(left);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = size.width() / 2; x < size.width(); ++x) picture.setPixelColor(x, y, right);
  }
  return picture;
}

TEST(DesktopPart, ShowsThePicturesColoursOverTheWholeScreen) {
  const QColor red(200, 30, 30), blue(10, 20, 230);
  const QRect one(0, 0, 1024, 768);
  const struct {
    const char* name;
    QImage picture;
    // The area the whole picture stands for and the screen's place in it, both in the same
    // coordinates and independent of the picture's pixel count. In the last case the screen starts
    // at 1024 of 2048, just where the right colour begins, so both its edges are blue.
    QRect all, screen;
    QColor left, right;  // what the screen's left and right edges show
  } cases[] = {
      {"the screen's size", TwoHalves({1024, 768}, QImage::Format_RGB32, red, blue), one, one, red,
       blue},
      {"twice as many pixels", TwoHalves({2048, 1536}, QImage::Format_ARGB32, red, blue), one, one,
       red, blue},
      {"another shape", TwoHalves({4000, 10}, QImage::Format_RGB32, red, blue), one, one, red,
       blue},
      {"fewer pixels", TwoHalves({100, 70}, QImage::Format_RGB888, red, blue), one, one, red, blue},
      {"the right screen of two", TwoHalves({2048, 768}, QImage::Format_RGB32, red, blue),
       QRect(0, 0, 2048, 768), QRect(1024, 0, 1024, 768), blue, blue},
  };
  for (const auto& shown : cases) {
    const QImage part = DesktopPart(shown.picture, shown.all, shown.screen);
    // The part has the screen's size whatever the picture's was; asserted because the positions
    // sampled below are taken from it.
    ASSERT_EQ(part.size(), shown.screen.size()) << shown.name;
    EXPECT_EQ(part.format(), QImage::Format_RGB32) << shown.name;
    // The top and bottom rows catch a picture fitted with its shape kept: 4000 by 10 would then
    // leave bands above and below. Only the outer columns are compared, away from the seam, where
    // scaling may mix the two colours.
    for (const int y : {0, part.height() / 2, part.height() - 1}) {
      EXPECT_EQ(part.pixelColor(0, y), shown.left) << shown.name << " at y " << y;
      EXPECT_EQ(part.pixelColor(part.width() - 1, y), shown.right) << shown.name << " at y " << y;
    }
  }
}

// A colour with alpha keeps its own channels, scaled or not.
TEST(DesktopPart, SixteenBitsWithAlphaKeepTheirColourWhenScaled) {
  // The first size matches the screen and needs no scaling; the second has to be halved.
  for (const QSize size : {QSize(1024, 768), QSize(2048, 1536)}) {
    QImage picture(size, QImage::Format_RGBA64);
    // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 200 becomes 51400.
    picture.fill(QColor::fromRgba64(200 * 257, 30 * 257, 30 * 257, 128 * 257));
    const QImage part = DesktopPart(picture, QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));
    // The alpha of about a half must be dropped, not applied: blended over black, the red of 200
    // would come out near 100.
    EXPECT_EQ(part.pixelColor(512, 384), QColor(200, 30, 30)) << size.width();
  }
}

TEST(DesktopPart, NothingToShowIsANullImage) {
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // Three ways to have nothing: no picture, an empty whole area, and a screen starting at 20
  // beside a picture that ends at 10.
  EXPECT_TRUE(DesktopPart(QImage(), QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)).isNull());
  EXPECT_TRUE(DesktopPart(picture, QRect(), QRect(0, 0, 10, 10)).isNull());
  EXPECT_TRUE(DesktopPart(picture, QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)).isNull());
}

}  // namespace
