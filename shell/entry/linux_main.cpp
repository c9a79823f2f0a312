// zunk's process entry on Linux: the program on the Qt port.
#include "qt/qt_port.h"
#include "shell/entry/linux_program.h"
#include "shell/program.h"
#include "toolkit/runtime.h"

int main(int argc, char** argv) {
  platform::qt::QtPort port(argc, argv, zunk::kQtProgram);
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  runtime.Start(program);
  return port.Run();
}
