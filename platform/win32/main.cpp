// zunk.scr's process entry: the program on the Win32 port.
#include <windows.h>

#include "platform/runtime.h"
#include "platform/win32/win32_port.h"
#include "shell/program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Port port(instance);
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  runtime.Start(program);
  return port.Run();
}
