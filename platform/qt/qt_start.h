#pragma once

#include <QtGlobal>
#include <array>
#include <string>

namespace platform::qt {

// Qt's side of the start. Qt gets the program's path alone as its command line: the program reads
// its own, and Qt would take words of it as its options (-platform, -display, -style, ...). On a
// Wayland session Qt's Wayland platform comes first, unless QT_QPA_PLATFORM chooses, and loads no
// GL driver for a start without framed windows, unless QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
// chooses one. The dots per
// inch Qt will read are brought into range first. While Qt opens the display, a display
// it cannot open ends the process with one line on standard error, status 1, instead of Qt's page
// of advice and an abort.
class QtStart {
 public:
  // framed_windows: the start will show windows with a frame, which Qt draws on Wayland.
  QtStart(const char* program_path, const char* name, bool framed_windows);
  QtStart(const QtStart&) = delete;
  QtStart& operator=(const QtStart&) = delete;

  // The command line for the application, which it keeps for its whole life.
  int& Argc() { return argc_; }
  char** Argv() { return argv_.data(); }

  // Once the application is built: Qt's messages go where they went before, and a screen the
  // program cannot draw on ends the process the same way.
  void Opened() const;

 private:
  std::string path_;
  int argc_ = 1;
  std::array<char*, 2> argv_;
  QtMessageHandler earlier_handler_;
};

}  // namespace platform::qt
