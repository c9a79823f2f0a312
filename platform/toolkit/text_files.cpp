#include "toolkit/text_files.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "port/port.h"
#include "toolkit/error.h"
#include "toolkit/numbers.h"

namespace platform {

struct TextFiles::OpenFile {
  FileMode mode;
  std::string path;
  std::string input;   // the part of the file the reads look at
  std::size_t at = 0;  // where the next read starts in it
  std::string output;  // kept until the close
};

namespace {

constexpr std::int16_t kLastFileNumber = 255;
// Four numbers never need more of a file than this, and a file of any size costs no more.
constexpr std::size_t kLookedAt = 8192;
// No number needs more characters than this; a longer field is refused, not kept.
constexpr std::size_t kLongestField = 4096;
constexpr int kEnd = -1;

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}
bool EndsField(int c) {
  return c == kEnd || IsBlank(c) || IsLineEnd(c) || c == ',';
}

int At(std::string_view text, std::size_t at) {
  return at < text.size() ? static_cast<unsigned char>(text[at]) : kEnd;
}

// The number a field's text starts with, or 0 when it starts with none.
double FieldValue(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || !(std::isdigit(static_cast<unsigned char>(field.front())) ||
                         field.front() == '-' || field.front() == '.')) {
    return 0;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error == std::errc::result_out_of_range) throw ToolkitError(ErrorCode::Overflow);
  return error == std::errc{} ? value : 0;
}

// Moves past the delimiter that ended a field: blanks, then one comma or one line end.
void SkipDelimiter(std::string_view text, std::size_t& at) {
  while (IsBlank(At(text, at))) ++at;
  const int c = At(text, at);
  if (c == ',' || c == '\n') {
    ++at;
  } else if (c == '\r') {
    ++at;
    if (At(text, at) == '\n') ++at;
  }
}

// The next field, up to the character that ends it.
std::string_view ReadField(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (!EndsField(At(text, at))) ++at;
  return text.substr(start, at - start);
}

// The first part of the file, all that the reads look at.
std::string Head(const std::filesystem::path& host, const std::string& shown) {
  std::ifstream file(host, std::ios::binary);
  std::string head(kLookedAt, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (file.bad() || (file.fail() && !file.eof())) {
    throw ToolkitError(ErrorCode::PathFileAccessError, shown);
  }
  head.resize(static_cast<std::size_t>(file.gcount()));
  return head;
}

}  // namespace

TextFiles::TextFiles(Port& port) : port_(port) {}

TextFiles::~TextFiles() = default;

std::int16_t TextFiles::FreeFile() const {
  for (std::int16_t number = 1; number <= kLastFileNumber; ++number) {
    if (!open_.contains(number)) return number;
  }
  throw ToolkitError(ErrorCode::TooManyFiles);
}

void TextFiles::Open(const std::string& path, FileMode mode, std::int16_t number) {
  if (number < 1 || number > kLastFileNumber) throw ToolkitError(ErrorCode::BadFileNameOrNumber);
  if (open_.contains(number)) throw ToolkitError(ErrorCode::FileAlreadyOpen);
  auto file = std::make_unique<OpenFile>(OpenFile{mode, path, {}, 0, {}});
  if (mode == FileMode::Input) {
    const std::filesystem::path host = port_.HostPath(path);
    // Only a plain file: a pipe of that name would keep the read waiting for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(host, error)) {
      throw ToolkitError(ErrorCode::FileNotFound, Shown(path));
    }
    file->input = Head(host, Shown(path));
  }
  open_.emplace(number, std::move(file));
}

TextFiles::OpenFile& TextFiles::Opened(std::int16_t number, FileMode mode) {
  const auto found = open_.find(number);
  if (found == open_.end() || found->second->mode != mode) {
    throw ToolkitError(ErrorCode::BadFileNameOrNumber);
  }
  return *found->second;
}

void TextFiles::Input(std::int16_t number, std::int32_t& value) {
  OpenFile& file = Opened(number, FileMode::Input);
  const std::string_view text = file.input;
  while (IsBlank(At(text, file.at)) || IsLineEnd(At(text, file.at))) ++file.at;
  if (At(text, file.at) == kEnd) {
    throw ToolkitError(ErrorCode::InputPastEndOfFile, Shown(file.path));
  }
  const std::string_view field = ReadField(text, file.at);
  SkipDelimiter(text, file.at);
  if (field.size() > kLongestField) throw ToolkitError(ErrorCode::Overflow);
  value = Nearest(FieldValue(field));
}

void TextFiles::Print(std::int16_t number, std::int32_t value) {
  OpenFile& file = Opened(number, FileMode::Output);
  file.output += value < 0 ? "" : " ";
  file.output += std::to_string(value);
  file.output += " \r\n";
}

void TextFiles::Close(std::int16_t number) {
  const auto found = open_.find(number);
  if (found == open_.end()) return;
  const std::unique_ptr<OpenFile> file = std::move(found->second);
  open_.erase(found);
  if (file->mode != FileMode::Output) return;
  try {
    port_.ReplaceFile(file->path, file->output);
  } catch (const ToolkitError& error) {
    throw ToolkitError(ErrorCode::PathFileAccessError, Shown(file->path) + ": " + error.Detail());
  }
}

// A port without a host file for the path leaves the name the program gave the file.
std::string TextFiles::Shown(const std::string& path) const {
  const std::filesystem::path host = port_.HostPath(path);
  if (!host.empty()) return host.string();
  return path.substr(path.find_last_of('\\') + 1);
}

}  // namespace platform
