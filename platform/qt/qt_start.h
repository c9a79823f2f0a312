#pragma once

#include <array>
#include <string>

namespace platform::qt {

// Qt's side of the start. Qt gets the program's path alone as its command line: the program reads
// its own, and Qt would take words of it as its options (-platform, -display, -style, ...).
class QtStart {
 public:
  QtStart(const char* program_path, const char* name);
  QtStart(const QtStart&) = delete;
  QtStart& operator=(const QtStart&) = delete;

  // The command line for the application, which it keeps for its whole life.
  int& Argc() { return argc_; }
  char** Argv() { return argv_.data(); }

 private:
  std::string path_;
  int argc_ = 1;
  std::array<char*, 2> argv_;
};

}  // namespace platform::qt
