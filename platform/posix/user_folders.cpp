#include "posix/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform::posix {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string Absolute(std::string folder) {
  return folder.starts_with('/') ? folder : std::string();
}

std::string UserDatabaseHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

// The folder a variable names, else the one below the home folder.
std::string XdgFolder(const char* variable, const char* below_home) {
  const std::string configured = Absolute(Variable(variable));
  if (!configured.empty()) return configured;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + below_home;
}

}  // namespace

// A relative $HOME is the user's mistake, not a cue to look elsewhere: there is no home then.
std::string HomeFolder() {
  const std::string home = Variable("HOME");
  return Absolute(home.empty() ? UserDatabaseHome() : home);
}

std::string ConfigFolder(const std::string& name) {
  const std::string folder = XdgFolder("XDG_CONFIG_HOME", "/.config");
  return folder.empty() ? std::string() : folder + "/" + name;
}

std::string CacheFolder() {
  return XdgFolder("XDG_CACHE_HOME", "/.cache");
}

std::string RuntimeFolder() {
  return Absolute(Variable("XDG_RUNTIME_DIR"));
}

std::string ProgramFolder(const std::string& data_folder) {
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

}  // namespace platform::posix
