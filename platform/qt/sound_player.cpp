#include "qt/sound_player.h"

#include <QSoundEffect>
#include <QUrl>

namespace platform::qt {

SoundPlayer::SoundPlayer(const std::string& program_name)
    : category_(program_name + ".sound"), log_(category_.c_str(), QtInfoMsg) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::filesystem::path& file) {
  qCDebug(log_, "%s", file.c_str());
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  effect_->stop();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  effect_->play();
}

}  // namespace platform::qt
