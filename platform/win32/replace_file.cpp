#include "win32/replace_file.h"

#include <windows.h>

#include "toolkit/error.h"
#include "win32/system_failure.h"

namespace platform::win32 {
namespace {

// Staging names tried before giving up: enough for any number of leftovers from killed writes.
constexpr int kStagingNames = 100;

[[noreturn]] void Fail(DWORD code) {
  throw ToolkitError(ErrorCode::PathFileAccessError, SystemReason(code));
}

[[noreturn]] void FailWithLastError() {
  Fail(GetLastError());
}

// Closes the handle on every path out.
class Handle {
 public:
  explicit Handle(HANDLE handle) noexcept : handle_(handle) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool Valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const noexcept { return handle_; }
  void Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) FailWithLastError();
  }

 private:
  HANDLE handle_;
};

void WriteAll(const Handle& file, std::string_view contents) {
  DWORD written = 0;
  if (!WriteFile(file.Get(), contents.data(), static_cast<DWORD>(contents.size()), &written,
                 nullptr) ||
      written != contents.size()) {
    FailWithLastError();
  }
  if (!FlushFileBuffers(file.Get())) FailWithLastError();
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The path of what the handle reached, links followed; empty when the system cannot tell.
std::string FinalPath(const Handle& file) {
  std::string final(MAX_PATH, '\0');
  DWORD length = GetFinalPathNameByHandleA(file.Get(), final.data(),
                                           static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (length >= final.size()) {
    final.resize(length);
    length = GetFinalPathNameByHandleA(file.Get(), final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED);
  }
  if (length == 0 || length >= final.size()) return {};
  final.resize(length);
  // The answer comes as a long path ("\\?\C:\..."); the short form serves every call here.
  if (final.starts_with("\\\\?\\") && !final.starts_with("\\\\?\\UNC\\")) final.erase(0, 4);
  return final;
}

// The file a link leads to; the path itself when it names nothing yet.
std::string Target(const std::string& path) {
  const Handle file(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  const std::string final = file.Valid() ? FinalPath(file) : std::string();
  return final.empty() ? path : final;
}

DWORD LinkCount(const std::string& target) {
  const Handle file(CreateFileA(target.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &information)) return 1;
  return information.nNumberOfLinks;
}

// The new text over the old, then the file cut to it, so that every link sees it.
void RewriteInPlace(const std::string& target, std::string_view contents) {
  Handle file(CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) FailWithLastError();
  WriteAll(file, contents);
  if (!SetEndOfFile(file.Get())) FailWithLastError();
  file.Close();
}

// A new file of that name; false when something already stands there.
bool CreateNew(const std::string& staging, HANDLE& handle) {
  handle = CreateFileA(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return true;
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) Fail(error);
  return false;
}

// Clears what a write killed half way leaves under a staging name: a plain file with no other
// name, reached under that very name and not through a link (deleting through a link would take
// the file it leads to). The deletion goes through the handle that was checked.
bool ClearLeftover(const std::string& staging) {
  const Handle file(CreateFileA(staging.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &information) ||
      (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
          0 ||
      information.nNumberOfLinks != 1) {
    return false;
  }
  const std::size_t separator = staging.find_last_of('\\');
  const std::string folder =
      Target(separator == std::string::npos ? "." : staging.substr(0, separator));
  const std::string name = staging.substr(separator == std::string::npos ? 0 : separator + 1);
  if (lstrcmpiA(FinalPath(file).c_str(), (folder + "\\" + name).c_str()) != 0) return false;
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition,
                                    sizeof disposition) != 0;
}

// A staging file of our own, new: CREATE_NEW never opens what already stands there. A leftover
// is cleared; any other thing is passed over.
std::string CreateStaging(const std::string& target, HANDLE& handle) {
  for (int n = 0; n < kStagingNames; ++n) {
    std::string staging = target + (n == 0 ? ".new" : ".new" + std::to_string(n));
    if (CreateNew(staging, handle) || (ClearLeftover(staging) && CreateNew(staging, handle))) {
      return staging;
    }
  }
  Fail(ERROR_FILE_EXISTS);
}

void ReplaceByStaging(const std::string& target, std::string_view contents, bool exists) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::string staging = CreateStaging(target, handle);
  Handle file(handle);
  try {
    WriteAll(file, contents);
    file.Close();
    const BOOL replaced =
        exists ? ReplaceFileA(target.c_str(), staging.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : MoveFileExA(staging.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) FailWithLastError();
  } catch (...) {
    DeleteFileA(staging.c_str());
    throw;
  }
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view contents) {
  const std::string target = Target(path);
  const DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) Fail(error);
    ReplaceByStaging(target, contents, false);
    return;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Fail(ERROR_ACCESS_DENIED);
  // Writing the file in place would be refused, so the replace is too.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) Fail(ERROR_ACCESS_DENIED);
  if (LinkCount(target) > 1) {
    RewriteInPlace(target, contents);
  } else {
    ReplaceByStaging(target, contents, true);
  }
}

}  // namespace platform::win32
