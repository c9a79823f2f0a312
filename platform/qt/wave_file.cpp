/*
 * Decides whether a sound file is well formed enough to be played by walking its RIFF chunks.
 * PlayableWave checks the size and the RIFF and WAVE marks, then reads chunk headers in file
 * order: a format chunk is examined, others are skipped, and the first data chunk gives the
 * answer. The samples themselves are not read.
 */
#include "qt/wave_file.h"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::qt {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::uint32_t kFormatSize = 16;

std::uint32_t Little(const char* bytes, int count) {
  std::uint32_t value = 0;
  // From the last byte down, so that the first ends lowest: 44 AC 00 00 in hex gives 0xAC44, which
  // is 44100.
  for (int k = count - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[k]);
  return value;
}

struct Chunk {
  std::array<char, 8> header;  // the name, then the size

  bool Is(std::string_view name) const { return std::string_view(header.data(), 4) == name; }
  std::uint32_t Size() const { return Little(header.data() + 4, 4); }
};

std::optional<Chunk> NextChunk(std::ifstream& input) {
  Chunk chunk{};
  if (!input.read(chunk.header.data(), 8)) return std::nullopt;
  return chunk;
}

bool FormatReadable(std::ifstream& input, std::uint32_t size) {
  std::array<char, kFormatSize> format{};
  if (size < kFormatSize || !input.read(format.data(), kFormatSize)) return false;
  const std::uint32_t tag = Little(&format[0], 2);
  const std::uint32_t channels = Little(&format[2], 2);
  const std::uint32_t rate = Little(&format[4], 4);
  const std::uint32_t block = Little(&format[12], 2);
  const std::uint32_t bits = Little(&format[14], 2);
  const bool coded = tag == kPcm || tag == kFloat || tag == kExtensible;
  const bool sized = bits == 8 || bits == 16 || bits == 24 || bits == 32;
  // A block holds one sample of each channel: stereo at 16 bits needs 2 * 16 / 8 = 4 bytes.
  return coded && sized && channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 &&
         block == channels * bits / 8;
}

}  // namespace

bool PlayableWave(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(file, error);
  if (error || !std::filesystem::is_regular_file(file, error) || length > kLargestSound) {
    return false;
  }
  std::ifstream input(file, std::ios::binary);
  std::array<char, 4> wave{};
  const std::optional<Chunk> riff = NextChunk(input);
  if (!riff || !riff->Is("RIFF") || !input.read(wave.data(), 4) ||
      std::string_view(wave.data(), 4) != "WAVE") {
    return false;
  }
  bool format = false;
  while (const std::optional<Chunk> chunk = NextChunk(input)) {
    const auto at = static_cast<std::uintmax_t>(input.tellg());
    const std::uint32_t size = chunk->Size();
    // The format has to come before the data, and length - at is what the file still holds after
    // this header.
    if (chunk->Is("data")) return format && size > 0 && size <= length - at;
    if (chunk->Is("fmt ")) {
      if (!FormatReadable(input, size)) return false;
      format = true;
    }
    // Chunks are padded to an even size: one of 5 bytes is stepped over as 6. A skip past the end
    // makes the next header read fail, which ends the loop.
    input.seekg(static_cast<std::streamoff>(at + size + (size & 1)));
  }
  return false;
}

}  // namespace platform::qt
