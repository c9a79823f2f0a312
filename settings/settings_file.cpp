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
  // Written beside the file and renamed over it, so that no failure leaves it empty or half done.
  const std::string staging = path + ".new";
  const std::int16_t file = files.FreeFile();
  try {
    files.Open(staging, platform::FileMode::Output, file);
    for (const std::int32_t value : {StepX, StepY, LastSlot, BreedTime}) files.Print(file, value);
    files.Close(file);
    files.Replace(staging, path);
  } catch (const platform::ToolkitError& error) {
    platform::IgnoringErrors([&] { files.Close(file); }, [&] { files.Kill(staging); });
    // The user learns which file kept its old settings, and why, from the error's report.
    throw platform::ToolkitError(
        error.Code(), "the settings could not be saved in " + path + " (" + error.Detail() + ")");
  }
}

}  // namespace zunk
