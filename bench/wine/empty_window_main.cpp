// The toolkit's empty full-screen window on the Win32 port.
#include <windows.h>

#include "bench/empty_window.h"
#include "win32/win32_port.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Port port(
      instance, platform::win32::Win32Program{.instance_lock = L"Local\\ToolkitEmptyWindow"});
  platform::Runtime runtime(port);
  bench::EmptyProgram program(runtime);
  runtime.Start(program);
  return port.Run();
}
