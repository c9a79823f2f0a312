#pragma once

#include <cstddef>

#include "drawing/picture.h"
#include "drawing/scene.h"
#include "toolkit/units.h"
#include "toolkit/window.h"

namespace platform {

// An image control's design values; place in its container's unit.
struct ImageDesign {
  float left = 0;
  float top = 0;
  bool visible = true;
  Picture picture;
};

// A windowless image control: drawn on its container's surface at the size of its picture, never
// stretched; while visible it receives the mouse presses made on it. What it shows lives in the
// container window's scene; the control keeps its place in twips, as the container measures it.
class ImageControl {
 public:
  ImageControl(Container& container, const ImageDesign& design);

  const Picture& GetPicture() const { return Contents().PictureOf(item_); }
  void SetPicture(const Picture& picture) { Contents().SetPicture(item_, picture); }

  // Place and size in the container's unit.
  float Left() const;
  float Top() const;
  void SetLeft(float left);
  void SetTop(float top);
  float Width() const;
  float Height() const;

  bool Visible() const { return Contents().Visible(item_); }
  void SetVisible(bool visible) { Contents().SetVisible(item_, visible); }

  // The MouseDown event of the control.
  void SetOnMouseDown(PressHandler handler);

 private:
  Scene& Contents() const;
  void Place();

  Container* container_;
  double left_twips_;
  double top_twips_;
  std::size_t item_;
};

}  // namespace platform
