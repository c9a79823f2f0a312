// The toolkit's empty full-screen window on the Qt port.
#include "bench/empty_window.h"
#include "qt/qt_port.h"

int main(int argc, char** argv) {
  platform::qt::QtPort port(argc, argv,
                            platform::qt::QtProgram{.name = "zunk-empty-window",
                                                    .instance_lock = "zunk-empty-window.lock"});
  platform::Runtime runtime(port);
  bench::EmptyProgram program(runtime);
  runtime.Start(program);
  return port.Run();
}
