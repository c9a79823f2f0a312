// A known picture over the whole screen, standing in for the user's desktop in the end-to-end
// tests: under Wine the screen shows only Wine's own windows. Every pixel (x, y) is
// red x mod 256, green y mod 256, blue 64 + 32 * ((x / 256 + y / 256) mod 4), so a test can
// tell each one from the saver's own colours, none of which has that much blue.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> Pattern(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto red = static_cast<std::uint32_t>(x % 256);
      const auto green = static_cast<std::uint32_t>(y % 256);
      const auto blue = static_cast<std::uint32_t>(64 + 32 * ((x / 256 + y / 256) % 4));
      pixels[static_cast<std::size_t>(y * width + x)] = red << 16 | green << 8 | blue;
    }
  }
  return pixels;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, w, l);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const std::vector<std::uint32_t> pixels = Pattern(width, height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &Procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"DesktopPattern";
  RegisterClassW(&window_class);
  CreateWindowExW(0, L"DesktopPattern", L"Desktop pattern", WS_POPUP | WS_VISIBLE, 0, 0,
                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                  instance, nullptr);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
