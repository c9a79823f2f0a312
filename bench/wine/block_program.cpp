// The least a GDI program does to move 101 sprites every 10 ms: a full-screen black window on
// which 101 opaque 32x32 blocks step 20 pixels each way per tick, bouncing off the edges. Each
// block takes one GetDC and one BitBlt, of the block with the strip it leaves in black around it,
// so the copy both draws its new place and clears its old one, the same area the saver redraws
// for a critter. Nothing is composed, so what it costs under Wine is the floor for the saver.
// Any key ends it.
#include <windows.h>

#include <array>

namespace {

constexpr int kBlocks = 101;
constexpr int kSide = 32;
constexpr int kStep = 20;
constexpr UINT kIntervalMs = 10;
constexpr COLORREF kBlockColour = RGB(96, 48, 16);

struct Block {
  int x;
  int y;
  int dx;
  int dy;
};

struct Blocks {
  std::array<Block, kBlocks> blocks{};
  HDC picture = nullptr;  // the block in the middle of a black margin one step wide
  int width = 0;
  int height = 0;
};

// Spread over the screen and heading every way, the same on every run.
void Scatter(Blocks& state) {
  unsigned seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245U + 12345U;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  for (Block& block : state.blocks) {
    block = {next(state.width - kSide), next(state.height - kSide), next(2) != 0 ? kStep : -kStep,
             next(2) != 0 ? kStep : -kStep};
  }
}

void Bounce(int& at, int& step, int limit) {
  at += step;
  if (at < 0 || at > limit) {
    step = -step;
    at += 2 * step;
  }
}

void Tick(HWND window, Blocks& state) {
  for (Block& block : state.blocks) {
    Bounce(block.x, block.dx, state.width - kSide);
    Bounce(block.y, block.dy, state.height - kSide);
    // The copy spans the old place and the new; the block lies at its leading end.
    const int left = block.dx > 0 ? block.x - kStep : block.x;
    const int top = block.dy > 0 ? block.y - kStep : block.y;
    const int from_x = block.dx > 0 ? 0 : kStep;
    const int from_y = block.dy > 0 ? 0 : kStep;
    HDC screen = GetDC(window);
    BitBlt(screen, left, top, kSide + kStep, kSide + kStep, state.picture, from_x, from_y, SRCCOPY);
    ReleaseDC(window, screen);
  }
}

HDC MakePicture() {
  HDC screen = GetDC(nullptr);
  HDC picture = CreateCompatibleDC(screen);
  constexpr int kPictureSide = kSide + 2 * kStep;
  SelectObject(picture, CreateCompatibleBitmap(screen, kPictureSide, kPictureSide));
  ReleaseDC(nullptr, screen);
  const RECT all{0, 0, kPictureSide, kPictureSide};
  FillRect(picture, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const RECT block{kStep, kStep, kStep + kSide, kStep + kSide};
  HBRUSH brush = CreateSolidBrush(kBlockColour);
  FillRect(picture, &block, brush);
  DeleteObject(brush);
  return picture;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<Blocks*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (state != nullptr) Tick(window, *state);
      return 0;
    case WM_KEYDOWN: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Blocks state;
  state.width = GetSystemMetrics(SM_CXSCREEN);
  state.height = GetSystemMetrics(SM_CYSCREEN);
  state.picture = MakePicture();
  Scatter(state);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &Procedure;
  window_class.hInstance = instance;
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = L"Blocks";
  RegisterClassW(&window_class);
  HWND window =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Blocks", L"Blocks", WS_POPUP | WS_VISIBLE,
                      0, 0, state.width, state.height, nullptr, nullptr, instance, nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  SetForegroundWindow(window);
  SetTimer(window, 1, kIntervalMs, nullptr);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
