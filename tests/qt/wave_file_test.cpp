// Which sound files reach Qt's player: only whole wave files of a bounded size, since its loader
// waits for ever on one that ends early.
#include "qt/wave_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/temp_folder.h"

namespace {

using zunk::testing::TempFolder;
using zunk::testing::WriteFile;

std::string Sound(const char* name) {
  std::ifstream file(std::filesystem::path(ZUNK_SOUNDS) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Le32(std::uint32_t value) {
  std::string bytes;
  for (int k = 0; k < 4; ++k) bytes += static_cast<char>(value >> (8 * k) & 0xFF);
  return bytes;
}

// The program's hit sound with its 44-byte header changed or cut.
std::string WithHeader(std::size_t at, const std::string& bytes) {
  return Sound("pon.wav").replace(at, bytes.size(), bytes);
}

TEST(PlayableWave, TakesWholeWaveFilesOnly) {
  const std::string pon = Sound("pon.wav");
  const std::string list_chunk = "LIST" + Le32(5) + "INFO!" + std::string(1, '\0');
  const struct {
    const char* what;
    std::string bytes;
    bool playable;
  } cases[] = {
      {"the hit sound", pon, true},
      {"the spray sound", Sound("bom.wav"), true},
      {"another chunk before the samples, padded to an even size",
       pon.substr(0, 36) + list_chunk + pon.substr(36), true},
      {"empty", "", false},
      {"a RIFF header alone", pon.substr(0, 20), false},
      {"the header without samples", pon.substr(0, 44), false},
      {"cut in half", pon.substr(0, pon.size() / 2), false},
      {"samples claimed up to 4 GiB", WithHeader(40, Le32(0xFFFFFFF0u)), false},
      {"not RIFF", WithHeader(0, "RIFX"), false},
      {"compressed samples", WithHeader(20, std::string("\x02\x00", 2)), false},
      {"no format chunk before the samples", pon.substr(0, 12) + pon.substr(36), false},
      {"a block size that does not fit the samples", WithHeader(32, std::string("\x03", 1)), false},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "sound.wav", c.bytes);
    EXPECT_EQ(platform::qt::PlayableWave(folder / "sound.wav"), c.playable);
  }
}

// A well-formed header in front of more samples than a sound may have, and things that are no
// file at all.
TEST(PlayableWave, RefusesWhatIsTooLargeOrNoFile) {
  const TempFolder folder;
  const std::string pon = Sound("pon.wav");
  const std::uintmax_t huge = platform::qt::kLargestSound + 2;
  WriteFile(folder / "huge.wav", pon.substr(0, 40) + Le32(static_cast<std::uint32_t>(huge - 44)));
  std::filesystem::resize_file(folder / "huge.wav", huge);
  EXPECT_FALSE(platform::qt::PlayableWave(folder / "huge.wav"));
  EXPECT_FALSE(platform::qt::PlayableWave(folder / "missing.wav"));
  EXPECT_FALSE(platform::qt::PlayableWave(folder.Path()));
}

}  // namespace
