#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "drawing/picture.h"

namespace platform::win32 {

// The system cursors made from pictures, one per picture, kept for the life of the process.
class Cursors {
 public:
  Cursors() = default;
  ~Cursors();
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;

  // The picture's first image as a cursor whose hot spot is its top-left corner; no picture
  // gives the arrow.
  HCURSOR For(const Picture& picture);

 private:
  std::map<std::shared_ptr<const void>, HCURSOR, std::owner_less<>> made_;
};

}  // namespace platform::win32
