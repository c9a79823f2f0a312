#pragma once

#include <QImage>
#include <QString>
#include <ctime>

namespace platform::qt {

// What a file named as the desktop portal's screenshot held.
struct PortalFile {
  QImage image;     // null when the file gave no picture
  QString failure;  // why not
};

// The picture in the file at `path`, which the portal says it wrote for a request made at
// `asked` (CLOCK_REALTIME). Any program may own the portal's name, so the file is trusted only
// as far as it can be checked: it is opened without following a link or waiting on a pipe or
// device, and must be a plain file of the user's own, written since the request, of a bounded
// size, that decodes as a picture. Only then is it removed, since the user asked for no
// screenshot; anything else stays where it is.
PortalFile TakePortalFile(const QString& path, timespec asked);

}  // namespace platform::qt
