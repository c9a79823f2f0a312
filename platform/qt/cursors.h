#pragma once

#include <QCursor>
#include <map>
#include <memory>

#include "drawing/picture.h"

namespace platform::qt {

// The pointers made from pictures, one per picture, kept for the life of the port.
class Cursors {
 public:
  // The picture's first image in its colours, hot spot at its top-left corner; no picture gives
  // the arrow.
  QCursor For(const Picture& picture);

 private:
  std::map<std::shared_ptr<const void>, QCursor, std::owner_less<>> made_;
};

}  // namespace platform::qt
