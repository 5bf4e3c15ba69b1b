// The sound player itself, built as a module of its own (qor3sound) that the program loads with
// its first sound (SoundPlayback.cpp): the multimedia libraries it needs are then not loaded,
// and their symbols not bound, at every start.
#include "SoundModule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {
// A synchronous sound never holds the program longer than this, whatever the device does.
constexpr int LongestWaitMs = 30000;

// Both players are made on first use and live as children of the application, so they go with
// it; the QPointers notice.
QPointer<QSoundEffect> effectInstance;
QPointer<QMediaPlayer> playerInstance;

QSoundEffect* Effect() {
  if (!effectInstance) effectInstance = new QSoundEffect(QCoreApplication::instance());
  return effectInstance;
}

QMediaPlayer* Player() {
  if (!playerInstance) {
    playerInstance = new QMediaPlayer(QCoreApplication::instance());
    playerInstance->setAudioOutput(new QAudioOutput(playerInstance));
  }
  return playerInstance;
}

bool SomethingPlaying() {
  return (effectInstance && effectInstance->isPlaying()) ||
         (playerInstance && playerInstance->playbackState() == QMediaPlayer::PlayingState);
}

void StopAll() {
  if (effectInstance) effectInstance->stop();
  if (playerInstance) playerInstance->stop();
}

// Runs the events (not user input) until `finished` holds or the longest wait has passed.
template <typename Finished>
void WaitUntil(Finished finished) {
  QEventLoop loop;
  QTimer poll;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished()) loop.quit();
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(20);
  limit.start(LongestWaitMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool IsWave(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
}
}  // namespace

bool QOR3PlaySoundModule(const QString& path, int mode) {
  if (mode < 1 || mode > 3) return false;
  if (!QCoreApplication::instance() || !QFileInfo(path).isFile()) return false;
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  if (mode == 3 && SomethingPlaying()) return false;
  StopAll();
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (IsWave(path)) {
    QSoundEffect* effect = Effect();
    effect->setSource(url);
    effect->play();
    if (mode == 2) {
      // The effect loads before it plays; done once it has played or failed to load.
      WaitUntil([effect] {
        return effect->status() == QSoundEffect::Error ||
               (effect->status() == QSoundEffect::Ready && !effect->isPlaying());
      });
    }
    return effect->status() != QSoundEffect::Error;
  }
  QMediaPlayer* player = Player();
  player->setSource(url);
  player->play();
  if (mode == 2) {
    WaitUntil([player] {
      return player->error() != QMediaPlayer::NoError ||
             player->mediaStatus() == QMediaPlayer::EndOfMedia ||
             player->playbackState() == QMediaPlayer::StoppedState;
    });
  }
  return player->error() == QMediaPlayer::NoError;
}
