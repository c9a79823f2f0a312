#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Port;

enum class FileMode { Input, Output };

// The toolkit's sequential text files, addressed by file number, on the port's files. Used by the
// settings file's reader and writer; each operation raises a ToolkitError when it fails.
class TextFiles {
 public:
  explicit TextFiles(Port& port);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  // The lowest file number, 1 to 255, that no open file uses.
  std::int16_t FreeFile() const;
  // Input: the file must exist; the reads look at its first 8 KiB alone, read at the open, as
  // if the file ended there: four numbers never need more, so no file, however large, slows a
  // start. Output: the text is kept until the close, which puts it in the file's place whole, so
  // that a failure anywhere leaves the old file as it was.
  void Open(const std::string& path, FileMode mode, std::int16_t number);
  // Reads the next number: blanks and line ends before it are skipped, and it ends at a blank, a
  // comma or a line end. A field that is not a number reads as 0, a fraction is rounded to the
  // nearest integer (ties to even), and a number beyond 32 bits, or a field of more than 4096
  // characters (longer than any number), raises ErrorCode::Overflow; any failure leaves value as
  // it was.
  void Input(std::int16_t number, std::int32_t& value);
  // Writes value in decimal, a blank or minus sign before it and a blank after, then CR LF.
  void Print(std::int16_t number, std::int32_t value);
  // Closes the number. An output file's text then replaces the file; when it cannot, the close
  // raises ErrorCode::PathFileAccessError, whose detail names the file as the host names it and
  // the reason, and the file stays as it was. Closing a number that is not open does nothing.
  void Close(std::int16_t number);

 private:
  struct OpenFile;
  OpenFile& Opened(std::int16_t number, FileMode mode);
  // The file a path names, as the user finds it on the host: what an error names.
  std::string Shown(const std::string& path) const;

  Port& port_;
  std::map<std::int16_t, std::unique_ptr<OpenFile>> open_;
};

}  // namespace platform
