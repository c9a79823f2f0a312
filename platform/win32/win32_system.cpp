/*
 * Carries out the toolkit's system services by calling Windows functions found at run time. Each
 * method asks its Entry for the function, casts the toolkit's handles to the system's types and
 * passes the result back. An Entry looks its function up once and keeps the pointer, so a missing
 * function raises an error when it is first used, not when the program starts.
 */
#include "win32/win32_system.h"

#include <windows.h>

#include <string>

#include "toolkit/error.h"

namespace platform::win32 {
namespace {

// A function of a system library, found on its first call and kept.
template <typename Function>
class Entry {
 public:
  Entry(const char* library, const char* name) : library_(library), name_(name) {}

  Function* Get() {
    if (function_ == nullptr) {
      // The library is never freed, since the kept pointer is good only while it stays loaded.
      const FARPROC found = GetProcAddress(LoadLibraryA(library_), name_);
      if (found == nullptr) {
        // Nothing is kept after a failure, so the next call looks again.
        throw ToolkitError(ErrorCode::DllEntryPointNotFound,
                           std::string(name_) + " in " + library_);
      }
      // Through void(*)(), the one function type every function pointer converts to silently.
      function_ = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
    }
    return function_;
  }

 private:
  const char* library_;
  const char* name_;
  Function* function_ = nullptr;
};

HWND WindowOf(Hwnd window) {
  return reinterpret_cast<HWND>(window);
}
HDC DcOf(Hdc dc) {
  return reinterpret_cast<HDC>(dc);
}

}  // namespace

// Each type must match the real function's parameters and calling convention: the cast in Get
// hides any mismatch from the compiler, and a wrong one would break the call at run time.
struct Win32System::Entries {
  Entry<HWND WINAPI()> get_desktop_window{"user32", "GetDesktopWindow"};
  Entry<HDC WINAPI(HWND)> get_dc{"user32", "GetDC"};
  Entry<int WINAPI(HWND, HDC)> release_dc{"user32", "ReleaseDC"};
  Entry<BOOL WINAPI(HWND, RECT*)> get_window_rect{"user32", "GetWindowRect"};
  Entry<BOOL WINAPI(HDC, int, int, int, int, HDC, int, int, DWORD)> bit_blt{"gdi32", "BitBlt"};
  Entry<UINT WINAPI(char*, UINT)> get_windows_directory{"kernel32", "GetWindowsDirectoryA"};
  Entry<BOOL WINAPI(const char*, UINT)> snd_play_sound{"winmm", "sndPlaySoundA"};
};

Win32System::Win32System() : entries_(std::make_unique<Entries>()) {}

// Defined here, where Entries is complete; the unique_ptr cannot delete it from the header.
Win32System::~Win32System() = default;

Hwnd Win32System::GetDesktopWindow() {
  return reinterpret_cast<Hwnd>(entries_->get_desktop_window.Get()());
}

Hdc Win32System::GetDC(Hwnd window) {
  return reinterpret_cast<Hdc>(entries_->get_dc.Get()(WindowOf(window)));
}

std::int32_t Win32System::ReleaseDC(Hwnd window, Hdc dc) {
  return entries_->release_dc.Get()(WindowOf(window), DcOf(dc));
}

std::int32_t Win32System::GetWindowRect(Hwnd window, Rect& rect) {
  // The caller's values go in first, so whatever the call does not write comes back unchanged.
  RECT filled{rect.left, rect.top, rect.right, rect.bottom};
  const BOOL result = entries_->get_window_rect.Get()(WindowOf(window), &filled);
  rect = Rect{filled.left, filled.top, filled.right, filled.bottom};
  return result;
}

std::int32_t Win32System::BitBlt(Hdc destination, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height, Hdc source,
                                 std::int32_t source_x, std::int32_t source_y,
                                 std::uint32_t raster_operation) {
  return entries_->bit_blt.Get()(DcOf(destination), x, y, width, height, DcOf(source), source_x,
                                 source_y, raster_operation);
}

std::uint32_t Win32System::GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  return entries_->get_windows_directory.Get()(buffer, size);
}

std::int32_t Win32System::sndPlaySoundA(const char* path, std::uint32_t flags) {
  return entries_->snd_play_sound.Get()(path, flags);
}

}  // namespace platform::win32
