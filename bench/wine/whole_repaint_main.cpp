// zunk.scr with every window redrawn whole after each handler: the yardstick against which the
// saver's redrawing of only the changed rectangles is measured.
#include <windows.h>

#include "shell/entry/win32_program.h"
#include "shell/program.h"
#include "toolkit/runtime.h"
#include "win32/win32_port.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Port port(instance, zunk::kWin32Program,
                                  platform::win32::Repaint::WholeWindow);
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  runtime.Start(program);
  return port.Run();
}
