#pragma once

#include <QLoggingCategory>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QSoundEffect;

namespace platform::qt {

// Plays one wave file at a time, without waiting for it: a new sound cuts off the one playing,
// and a file that is missing or not a whole wave file (PlayableWave), or a machine without a
// sound device, gives silence; a machine without one is told in one line at the first sound. Each file is loaded once, by a player of its own: Qt waits for a
// load to finish when a player changes its file, and nothing may hold up the thread that takes
// the keys. Every sound asked for is logged in the category "<program>.sound" at debug level,
// off unless the logging rules turn it on (QT_LOGGING_RULES="<program>.sound.debug=true").
class SoundPlayer {
 public:
  explicit SoundPlayer(const std::string& program_name);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(const std::filesystem::path& file);

 private:
  bool HasOutput();

  std::string category_;  // the category keeps a pointer to its name
  QLoggingCategory log_;
  // Made at a file's first sound, so that a run that plays none never opens the sound device.
  std::map<std::filesystem::path, std::unique_ptr<QSoundEffect>> effects_;
  std::string program_name_;
  // Whether there is a sound device: asked at the first sound, then known.
  std::optional<bool> has_output_;
};

}  // namespace platform::qt
