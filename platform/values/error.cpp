/*
 * Builds the texts of toolkit errors. The constructor joins a code's fixed description with an
 * optional detail for what(), while keeping code and detail apart for callers that need them
 * separately. The report text then puts the error number in front of that message.
 */
#include "toolkit/error.h"

#include <string>

namespace platform {
namespace {

std::string Message(ErrorCode code, const std::string& detail) {
  std::string message = Describe(code);
  // FileNotFound with detail "a.txt" gives "File not found: a.txt"; an empty detail adds no colon.
  if (!detail.empty()) message += ": " + detail;
  return message;
}

}  // namespace

ToolkitError::ToolkitError(ErrorCode code, const std::string& detail)
    : std::runtime_error(Message(code, detail)), code_(code), detail_(detail) {}

const char* Describe(ErrorCode code) noexcept {
  switch (code) {
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::BadFileNameOrNumber: return "Bad file name or number";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::FileAlreadyOpen: return "File already open";
    case ErrorCode::DeviceIoError: return "Device I/O error";
    case ErrorCode::InputPastEndOfFile: return "Input past end of file";
    case ErrorCode::InternalError: return "Internal error";
    case ErrorCode::TooManyFiles: return "Too many files";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::InvalidPropertyValue: return "Invalid property value";
    case ErrorCode::DllEntryPointNotFound: return "Can't find DLL entry point";
  }
  // Reached only by a value outside the cases above, such as a number cast to ErrorCode.
  return "Application-defined or object-defined error";
}

std::string UncaughtErrorText(const ToolkitError& error) {
  // what() already includes the detail, so an Overflow without one reads "Run-time error '6':", a
  // blank line, then "Overflow".
  return "Run-time error '" + std::to_string(error.Number()) + "':\n\n" + error.what();
}

}  // namespace platform
