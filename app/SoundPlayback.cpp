#include "SoundPlayback.h"

#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
using PlayFunction = bool (*)(const QString&, int);

PlayFunction LoadPlayer() {
  return reinterpret_cast<PlayFunction>(
      ModuleEntry(QStringLiteral("qor3sound"), QStringLiteral(QOR3_SOUND_MODULE), "QOR3PlaySoundModule"));
}
}  // namespace

bool PlaySoundWithQt(const QString& path, int mode) {
  // Nothing to play needs no player: the module is loaded with the first sound there is.
  if (mode < 1 || mode > 3) return false;
  if (!QCoreApplication::instance() || !QFileInfo(path).isFile()) return false;
  static const PlayFunction play = LoadPlayer();
  return play && play(path, mode);
}
