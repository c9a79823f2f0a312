#include "qt/sound_player.h"

#include <QSoundEffect>
#include <QUrl>

#include "qt/wave_file.h"

namespace platform::qt {

SoundPlayer::SoundPlayer(const std::string& program_name)
    : category_(program_name + ".sound"), log_(category_.c_str(), QtInfoMsg) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::filesystem::path& file) {
  qCDebug(log_, "%s", file.c_str());
  for (const auto& [path, effect] : effects_) effect->stop();
  auto found = effects_.find(file);
  if (found == effects_.end()) {
    if (!PlayableWave(file)) return;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    found = effects_.emplace(file, std::move(effect)).first;
  }
  found->second->play();
}

}  // namespace platform::qt
