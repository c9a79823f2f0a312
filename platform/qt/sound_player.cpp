#include "qt/sound_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <iostream>

#include "qt/wave_file.h"

namespace platform::qt {

namespace {

void Unsaid(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

SoundPlayer::SoundPlayer(const std::string& program_name)
    : category_(program_name + ".sound"),
      log_(category_.c_str(), QtInfoMsg),
      program_name_(program_name) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::filesystem::path& file) {
  qCDebug(log_, "%s", file.c_str());
  for (const auto& [path, effect] : effects_) effect->stop();
  auto found = effects_.find(file);
  if (found == effects_.end()) {
    if (!PlayableWave(file) || !HasOutput()) return;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    found = effects_.emplace(file, std::move(effect)).first;
  }
  found->second->play();
}

// Qt's sound service says at length, in lines of its own, that it finds no device (two at each
// file: "PulseAudioService: pa_context_connect() failed", "No audio device detected"); one line
// of the program's says it once instead.
bool SoundPlayer::HasOutput() {
  if (!has_output_) {
    const QtMessageHandler earlier = qInstallMessageHandler(Unsaid);
    has_output_ = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(earlier);
    if (!*has_output_) {
      std::cerr << program_name_ << ": there is no sound device; the play goes on in silence\n";
    }
  }
  return *has_output_;
}

}  // namespace platform::qt
