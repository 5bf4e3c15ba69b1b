#include "BinaryIO.h"
#include "Folders.h"
#include "GameUndo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <unistd.h>

QByteArray SessionStamp;

namespace {
// Kept as a plain string that is never destroyed, so the exit handler can still read it.
std::string& RunPath() {
  static std::string* path = new std::string;
  return *path;
}

void RemoveAtExit() {
  if (RunPath().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(RunPath(), ignored);
}

// Folders of earlier runs that ended without removing theirs (their process is gone).
void RemoveAbandonedRunFolders(const QString& parent) {
  const QDir dir(parent);
  for (const QString& name : dir.entryList({QStringLiteral("game-*-*")}, QDir::Dirs)) {
    bool number = false;
    const long pid = name.section(QLatin1Char('-'), 1, 1).toLong(&number);
    if (!number || pid <= 0 || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(dir.filePath(name)).toStdString(), ignored);
  }
}
}  // namespace

QString GameRunFolder() {
  const QString parent = SysTempFolder();
  const QString current = QFile::decodeName(QByteArray::fromStdString(RunPath()));
  if (!current.isEmpty() && current.startsWith(parent) && QDir(current).exists())
    return current + QLatin1Char('/');
  // None yet, or one below another program folder (tests move it).
  RemoveGameRunFolder();
  if (!QDir().mkpath(parent)) return {};
  RemoveAbandonedRunFolders(parent);
  QByteArray pattern =
      QFile::encodeName(parent + QStringLiteral("game-%1-XXXXXX").arg(long(getpid())));
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (!mkdtemp(pattern.data())) return {};
  RunPath() = pattern.toStdString();
  static const bool registered = std::atexit(RemoveAtExit) == 0;
  (void)registered;
  return QFile::decodeName(pattern) + QLatin1Char('/');
}

bool GameRunFolderExists() {
  const QString current = QFile::decodeName(QByteArray::fromStdString(RunPath()));
  return !current.isEmpty() && current.startsWith(SysTempFolder()) && QDir(current).exists();
}

void RemoveGameRunFolder() {
  RemoveAtExit();
  RunPath().clear();
}

QString GameUndoFile(int step) {
  return GameRunFolder() + QStringLiteral("gm_%1.dat").arg(step);
}

QString ReplayStartFile() {
  return GameRunFolder() + QString::fromLatin1(SessionStamp) + QStringLiteral(" activeGame.rsp");
}
