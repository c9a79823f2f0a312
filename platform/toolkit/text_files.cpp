#include "toolkit/text_files.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "port/port.h"
#include "toolkit/error.h"
#include "toolkit/numbers.h"

namespace platform {

struct TextFiles::OpenFile {
  FileMode mode;
  std::string path;
  std::ifstream input;
  std::string output;  // kept until the close
};

namespace {

constexpr std::int16_t kLastFileNumber = 255;
// No number needs more characters than this; a longer field is read past, not kept.
constexpr std::size_t kLongestField = 4096;
constexpr int kEnd = std::char_traits<char>::eof();

bool IsBlank(int c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
  return c == '\r' || c == '\n';
}
bool EndsField(int c) {
  return c == kEnd || IsBlank(c) || IsLineEnd(c) || c == ',';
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
void SkipDelimiter(std::streambuf& text) {
  while (IsBlank(text.sgetc())) text.sbumpc();
  const int c = text.sgetc();
  if (c == ',' || c == '\n') {
    text.sbumpc();
  } else if (c == '\r') {
    text.sbumpc();
    if (text.sgetc() == '\n') text.sbumpc();
  }
}

// The next field, up to the character that ends it; false when it is longer than any number.
bool ReadField(std::streambuf& text, std::string& field) {
  bool whole = true;
  for (int c = text.sgetc(); !EndsField(c); c = text.snextc()) {
    if (field.size() < kLongestField) {
      field.push_back(static_cast<char>(c));
    } else {
      whole = false;
    }
  }
  return whole;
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
  auto file = std::make_unique<OpenFile>(OpenFile{mode, path, {}, {}});
  if (mode == FileMode::Input) {
    const std::filesystem::path host = port_.HostPath(path);
    // Only a plain file: a pipe of that name would keep the read waiting for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(host, error)) {
      throw ToolkitError(ErrorCode::FileNotFound, path);
    }
    file->input.open(host, std::ios::binary);
    if (!file->input) throw ToolkitError(ErrorCode::PathFileAccessError, path);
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
  std::streambuf& text = *file.input.rdbuf();
  int c = text.sgetc();
  while (IsBlank(c) || IsLineEnd(c)) c = text.snextc();
  if (c == kEnd) throw ToolkitError(ErrorCode::InputPastEndOfFile, file.path);
  std::string field;
  const bool whole = ReadField(text, field);
  SkipDelimiter(text);
  if (!whole) throw ToolkitError(ErrorCode::Overflow);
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
    throw ToolkitError(ErrorCode::PathFileAccessError, file->path + ": " + error.Detail());
  }
}

}  // namespace platform
