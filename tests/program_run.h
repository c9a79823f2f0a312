#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "memory/memory_port.h"
#include "shell/program.h"
#include "tests/temp_folder.h"

namespace zunk::testing {

struct RunSetup {
  platform::ScreenInfo screen{1024, 768, 96};
  std::string arguments = "/s";
  // The settings file's bytes; none: no file.
  std::optional<std::string> settings;
  bool desktop_rect_fails = false;
  bool previous_instance = false;
  std::string program_folder = "C:\\Program Files\\zunk";
};

// The program started on the in-memory port, with its own Windows directory.
class ProgramRun {
 public:
  explicit ProgramRun(const RunSetup& setup = {})
      : port_(Config(setup, windir_)), runtime_(port_), program_(runtime_) {
    if (setup.settings) WriteFile(windir_ / "ZUNK.ini", *setup.settings);
    port_.Start(runtime_, program_);
  }

  Form1& form() { return *program_.form1(); }
  Dialog& dialog() { return *program_.dialog(); }
  Program& program() { return program_; }
  Module1& module1() { return program_.module1(); }
  platform::memory::MemoryPort& port() { return port_; }
  const TempFolder& windir() const { return windir_; }

  void Ticks(int count) {
    for (int k = 0; k < count; ++k) port_.DeliverTimerEvent();
  }

 private:
  static platform::memory::MemoryConfig Config(const RunSetup& setup, const TempFolder& windir) {
    return {.screen = setup.screen,
            .windows_directory = windir.Path(),
            .drive_root = windir.Path(),
            .arguments = setup.arguments,
            .previous_instance = setup.previous_instance,
            .program_folder = setup.program_folder,
            .desktop_rect_fails = setup.desktop_rect_fails};
  }

  TempFolder windir_;
  platform::memory::MemoryPort port_;
  platform::Runtime runtime_;
  Program program_;
};

// The settings file's text for four values, as the program writes it.
inline std::string SettingsText(int step_x, int step_y, int last_slot, int breed_time) {
  std::string text;
  for (const int value : {step_x, step_y, last_slot, breed_time}) {
    // Appended piece by piece: GCC 12 misreads a chain of operator+ as an overlapping copy.
    if (value >= 0) text += ' ';
    text += std::to_string(value);
    text += " \r\n";
  }
  return text;
}

// Picture1's window, the play surface, where the presses land.
inline platform::memory::MemoryWindow& PlayWindow(ProgramRun& run) {
  for (platform::memory::MemoryWindow* window : run.port().Windows()) {
    if (window->Design().kind == platform::WindowDesign::Kind::Child) return *window;
  }
  throw std::logic_error("no play window");
}

}  // namespace zunk::testing
