#include "SoundPlayback.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {
using PlayFunction = bool (*)(const QString&, int);

// The module lies beside the executable; a test program lies elsewhere in the build tree and
// finds it where it was built.
PlayFunction LoadPlayer() {
  for (const QString& file : {QCoreApplication::applicationDirPath() + QStringLiteral("/qor3sound"),
                              QStringLiteral(QOR3_SOUND_MODULE)}) {
    QLibrary module(file);
    if (auto play = reinterpret_cast<PlayFunction>(module.resolve("QOR3PlaySoundModule"))) return play;
  }
  return nullptr;
}
}  // namespace

bool PlaySoundWithQt(const QString& path, int mode) {
  // Nothing to play needs no player: the module is loaded with the first sound there is.
  if (mode < 1 || mode > 3) return false;
  if (!QCoreApplication::instance() || !QFileInfo(path).isFile()) return false;
  static const PlayFunction play = LoadPlayer();
  return play && play(path, mode);
}
