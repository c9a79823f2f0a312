#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// The toolkit's error numbers, as the error report names them.
enum class ErrorCode : std::int32_t {
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  InputPastEndOfFile = 62,
  InternalError = 51,
  TooManyFiles = 67,
  PathFileAccessError = 75,
  InvalidPropertyValue = 380,
  DllEntryPointNotFound = 453,
};

// Raised by a toolkit operation that fails. The program either ignores it statement by
// statement (IgnoringErrors) or lets it reach the toolkit, which reports it and ends the process.
class ToolkitError : public std::runtime_error {
 public:
  explicit ToolkitError(ErrorCode code, const std::string& detail = {});
  ErrorCode Code() const noexcept { return code_; }
  std::int32_t Number() const noexcept { return static_cast<std::int32_t>(code_); }
  // What failed, without the description: a path and the system's reason, say.
  const std::string& Detail() const noexcept { return detail_; }

 private:
  ErrorCode code_;
  std::string detail_;
};

// An error that leaves the program unusable (a window or a persistent image the system cannot
// make): no error mode ignores it, so it always reaches the report.
class FatalError : public ToolkitError {
 public:
  using ToolkitError::ToolkitError;
};

// The toolkit's description of an error number ("Overflow", "File not found", ...).
const char* Describe(ErrorCode code) noexcept;

// What the report of an error no handler caught says: its number, then its description.
std::string UncaughtErrorText(const ToolkitError& error);

// Thrown by the end of the process so that the program's code unwinds back to the port, which
// then stops. It is not an error: nothing that ignores errors ever catches it.
struct ProcessEnd {};

// How the process ends: as the program ended it, or after the report of an error it let escape.
enum class ExitStatus : int { Normal = 0, AfterError = 1 };

}  // namespace platform
