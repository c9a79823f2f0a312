#include "qt/program_folder.h"

#include <filesystem>
#include <system_error>

namespace platform::qt {

std::string FindProgramFolder(const std::string& data_folder) {
  std::error_code error;
  // The kernel names the executable by its real path: no symbolic link left makes ".." in
  // data_folder mean another folder.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path beside = executable.parent_path();
  const std::filesystem::path installed = (beside / data_folder).lexically_normal();
  if (!data_folder.empty() && std::filesystem::is_directory(installed, error)) {
    return installed.string();
  }
  return beside.string();
}

}  // namespace platform::qt
