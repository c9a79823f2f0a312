#include "toolkit/text_files.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "port/port.h"
#include "toolkit/error.h"
#include "toolkit/numbers.h"

namespace platform {

struct TextFiles::OpenFile {
  FileMode mode;
  std::string path;
  std::string text;  // input: the whole file
  std::size_t position = 0;
  std::ofstream output;
};

namespace {

constexpr std::int16_t kLastFileNumber = 255;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool EndsField(char c) {
  return IsBlank(c) || IsLineEnd(c) || c == ',';
}

std::string Reason(const std::string& path, const std::string& why) {
  return path + ": " + why;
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
void SkipDelimiter(const std::string& text, std::size_t& position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
  if (position >= text.size()) return;
  if (text[position] == ',') {
    ++position;
  } else if (text[position] == '\r') {
    ++position;
    if (position < text.size() && text[position] == '\n') ++position;
  } else if (text[position] == '\n') {
    ++position;
  }
}

}  // namespace

TextFiles::TextFiles(const Port& port) : port_(port) {}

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
  const std::filesystem::path host = port_.HostPath(path);
  auto file = std::make_unique<OpenFile>(OpenFile{mode, path, {}, 0, {}});
  if (mode == FileMode::Input) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(host, error)) {
      throw ToolkitError(ErrorCode::FileNotFound, path);
    }
    std::ifstream input(host, std::ios::binary);
    file->text.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    if (input.bad()) throw ToolkitError(ErrorCode::PathFileAccessError, path);
  } else {
    file->output.open(host, std::ios::binary | std::ios::trunc);
    if (!file->output) {
      throw ToolkitError(ErrorCode::PathFileAccessError, Reason(path, std::strerror(errno)));
    }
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
  const std::string& text = file.text;
  std::size_t position = file.position;
  while (position < text.size() && (IsBlank(text[position]) || IsLineEnd(text[position]))) {
    ++position;
  }
  if (position >= text.size()) {
    file.position = position;
    throw ToolkitError(ErrorCode::InputPastEndOfFile, file.path);
  }
  const std::size_t start = position;
  while (position < text.size() && !EndsField(text[position])) ++position;
  const std::string_view field(text.data() + start, position - start);
  SkipDelimiter(text, position);
  file.position = position;
  value = Nearest(FieldValue(field));
}

void TextFiles::Print(std::int16_t number, std::int32_t value) {
  OpenFile& file = Opened(number, FileMode::Output);
  file.output << (value < 0 ? "" : " ") << value << " \r\n";
  if (!file.output) throw ToolkitError(ErrorCode::DeviceIoError, file.path);
}

void TextFiles::Close(std::int16_t number) {
  const auto found = open_.find(number);
  if (found == open_.end()) return;
  const std::unique_ptr<OpenFile> file = std::move(found->second);
  open_.erase(found);
  if (file->mode == FileMode::Output) {
    file->output.close();
    if (!file->output) {
      throw ToolkitError(ErrorCode::DeviceIoError, Reason(file->path, std::strerror(errno)));
    }
  }
}

void TextFiles::Replace(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(port_.HostPath(from), port_.HostPath(to), error);
  if (error) throw ToolkitError(ErrorCode::PathFileAccessError, Reason(to, error.message()));
}

// Files only: a folder of that name is somebody else's and stays.
void TextFiles::Kill(const std::string& path) {
  const std::filesystem::path host = port_.HostPath(path);
  std::error_code error;
  if (std::filesystem::is_directory(host, error)) {
    throw ToolkitError(ErrorCode::PathFileAccessError, Reason(path, "a folder"));
  }
  if (!std::filesystem::remove(host, error)) throw ToolkitError(ErrorCode::FileNotFound, path);
}

}  // namespace platform
