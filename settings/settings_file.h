#pragma once

#include <cstdint>
#include <string>

#include "shell/module1.h"
#include "toolkit/text_files.h"

namespace zunk {

// The settings file: WinDir followed by "\ZUNK.ini", four lines StepX, StepY, LastSlot,
// BreedTime, each a decimal number between two blanks ended by CR LF.
std::string SettingsPath(const Module1& module1);

// Fills the settings from the file, each read tried even when an earlier one failed, then
// applies the defaults. Never fails.
void ReadSettings(Module1& module1, platform::TextFiles& files);

// Replaces the file's whole content with the four values. The old file stays as it was unless
// the new one is complete; a failure reaches the caller as a ToolkitError that names the file
// once, and the reason.
void WriteSettings(const Module1& module1, platform::TextFiles& files, std::int32_t StepX,
                   std::int32_t StepY, std::int32_t LastSlot, std::int32_t BreedTime);

}  // namespace zunk
