#pragma once

#include <cstdint>
#include <filesystem>

namespace platform::qt {

// The largest sound file played: a few seconds of CD-quality stereo. The program's own are tens
// of kilobytes; a larger file would cost memory and a burst of work at every press.
inline constexpr std::uintmax_t kLargestSound = 8u << 20;

// Whether the file is a whole PCM wave file of at most kLargestSound bytes: a RIFF WAVE with a
// format chunk the sound system reads (integer or float samples) and a data chunk that lies
// within the file. Qt's loader waits for ever on one that ends early, so no other is handed to it.
bool PlayableWave(const std::filesystem::path& file);

}  // namespace platform::qt
