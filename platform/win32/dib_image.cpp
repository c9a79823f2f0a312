/*
 * Keeps a bitmap selected into a memory device context so that GDI and direct pixel access share
 * the same bits. Resizing builds and fills a new bitmap, carries the old pixels over, swaps it
 * into the unchanged context and only then deletes the old one.
 */
#include "win32/dib_image.h"

#include <algorithm>

#include "win32/system_failure.h"

namespace platform::win32 {
namespace {

// A zero-sized bitmap cannot be made; such an image keeps one pixel that nothing shows.
std::int32_t Allocated(std::int32_t length) {
  return std::max(length, 1);
}

HBITMAP NewBitmap(std::int32_t width, std::int32_t height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = Allocated(width);
  // Negative for top-down rows, so the bits start at the top-left pixel.
  info.bmiHeader.biHeight = -Allocated(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

}  // namespace

DibImage::DibImage(std::int32_t width, std::int32_t height, Color background)
    : background_(background), dc_(CreateCompatibleDC(nullptr)), original_(nullptr) {
  if (dc_ == nullptr) throw SystemFailure("CreateCompatibleDC");
  try {
    Resize(width, height);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the context must be released here.
    DeleteDC(dc_);
    throw;
  }
}

DibImage::~DibImage() {
  // GDI cannot delete a bitmap while it is selected, so the context's first bitmap goes back in
  // before the deletion.
  SelectObject(dc_, original_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void DibImage::Resize(std::int32_t width, std::int32_t height) {
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = NewBitmap(width, height, bits);
  if (bitmap == nullptr) throw SystemFailure("CreateDIBSection");
  // The row stride is the allocated width, which is 1 when width is 0.
  const PixelView resized{bits, width, height, Allocated(width), PixelOrder::Rgb};
  Fill(resized, resized.Extent(), background_);
  // View still describes the old bitmap here, since the members change only further down.
  if (bitmap_ != nullptr) Copy(resized, View(), resized.Extent(), 0, 0);
  const HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (bitmap_ == nullptr) {
    // The first call saves the bitmap the context came with, for the destructor to restore.
    original_ = previous;
  } else {
    DeleteObject(bitmap_);
  }
  bitmap_ = bitmap;
  bits_ = bits;
  width_ = width;
  height_ = height;
}

PixelView DibImage::View() {
  // GDI may batch its drawing; without the flush the bits could lack the latest calls.
  GdiFlush();
  return {bits_, width_, height_, Allocated(width_), PixelOrder::Rgb};
}

}  // namespace platform::win32
