#pragma once

#include <QImage>
#include <QRect>

namespace platform::qt {

// The part of a picture of the whole desktop (`all`, in logical pixels) that one screen shows,
// at the screen's size, in Format_RGB32. The picture may have more pixels than the desktop has
// logical ones, or another shape: each axis is scaled on its own, within the picture. The
// picture is made opaque before it is scaled, so a pixel keeps its colour whatever alpha it
// came with. A null image when there is nothing to show.
QImage DesktopPart(const QImage& desktop, const QRect& all, const QRect& screen);

}  // namespace platform::qt
