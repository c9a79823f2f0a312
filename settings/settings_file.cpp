#include "settings/settings_file.h"

#include <algorithm>

#include "colony/colony.h"
#include "toolkit/error.h"
#include "toolkit/ignoring_errors.h"

namespace zunk {

std::string SettingsPath(const Module1& module1) {
  return module1.WinDir + "\\ZUNK.ini";
}

void ReadSettings(Module1& module1, platform::TextFiles& files) {
  const std::string path = SettingsPath(module1);
  std::int16_t file = 0;
  platform::IgnoringErrors(
      [&] { file = files.FreeFile(); }, [&] { files.Open(path, platform::FileMode::Input, file); },
      [&] { files.Input(file, module1.StepX); }, [&] { files.Input(file, module1.StepY); },
      [&] { files.Input(file, module1.LastSlot); }, [&] { files.Input(file, module1.BreedTime); },
      [&] { files.Close(file); });
  if (module1.StepX == 0) {
    module1.StepX = 10;
    module1.StepY = 10;
  }
  // The colony has no slot past 100; a hand-edited larger value means all of them.
  module1.LastSlot = std::min(module1.LastSlot, kLastColonySlot);
}

void WriteSettings(const Module1& module1, platform::TextFiles& files, std::int32_t StepX,
                   std::int32_t StepY, std::int32_t LastSlot, std::int32_t BreedTime) {
  const std::string path = SettingsPath(module1);
  try {
    const std::int16_t file = files.FreeFile();
    files.Open(path, platform::FileMode::Output, file);
    for (const std::int32_t value : {StepX, StepY, LastSlot, BreedTime}) files.Print(file, value);
    files.Close(file);
  } catch (const platform::ToolkitError& error) {
    // The user learns which file kept its old settings, and why, from the error's report; a
    // failed close names the file and the reason already.
    const std::string what = error.Detail().empty() ? path : error.Detail();
    throw platform::ToolkitError(error.Code(), "the settings could not be saved in " + what);
  }
}

}  // namespace zunk
