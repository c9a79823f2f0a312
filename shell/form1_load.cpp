#include <algorithm>
#include <string>

#include "settings/settings_file.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "toolkit/ignoring_errors.h"

namespace zunk {

// Start-up. A second copy ends before anything else; from then on a failing statement is
// skipped and the next one runs.
void Form1::Form_Load() {
  if (runtime_.PrevInstance()) runtime_.End();
  platform::IgnoringErrors([&] { Picture1.SetMouseIcon(M_Icon(0).GetPicture()); },
                           [&] { Colony(0).Alive = 1; }, [&] { ReadWindowsDirectory(); },
                           [&] { ReadSettings(module1_, runtime_.Files()); },
                           [&] { ChooseMode(); });
}

void Form1::ReadWindowsDirectory() {
  platform::SystemServices& system = runtime_.System();
  std::string buffer(256, ' ');
  std::uint32_t count = system.GetWindowsDirectoryA(buffer.data(), 256);
  // A longer directory does not fit: the count is then the size it needs, so ask again with that.
  if (count >= buffer.size()) {
    buffer.assign(count, ' ');
    count = system.GetWindowsDirectoryA(buffer.data(), count);
  }
  module1_.WinDir = buffer.substr(0, std::min<std::size_t>(count, buffer.size()));
}

// Only the first two characters count, case and all.
void Form1::ChooseMode() {
  const std::string mode = runtime_.Command().substr(0, 2);
  if (mode == "/c" || mode == "/C") {
    ShowSettings();
  } else if (mode == "/s" || mode == "/S") {
    platform::IgnoringErrors([&] { GrabScreen(); }, [&] { GrabScreen(); });
  } else {
    runtime_.End();
  }
}

// Settings mode: the dialog alone; this window is never shown and its timer never ticks.
void Form1::ShowSettings() {
  platform::IgnoringErrors([&] { program_.LoadDialog().Show(); }, [&] { Unload(); });
}

}  // namespace zunk
