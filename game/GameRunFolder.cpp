#include "BinaryIO.h"
#include "Folders.h"
#include "GameUndo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

QByteArray SessionStamp;

namespace {
// Kept as plain strings that are never destroyed, so the exit handler can still read them.
std::string& RunPath() {
  static std::string* path = new std::string;
  return *path;
}
// The "sys_temp/" folder the run folder was made for: one made for another program folder (tests
// move it) is not this one's.
std::string& RunMadeFor() {
  static std::string* folder = new std::string;
  return *folder;
}

void RemoveAtExit() {
  if (RunPath().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(RunPath(), ignored);
}

// Folders of earlier runs named "<prefix><process>-..." that ended without removing theirs (their
// process is gone); only the user's own, since the user's temporary folder is shared.
void RemoveAbandonedRunFolders(const QString& parent, const QString& prefix) {
  const QDir dir(parent);
  for (const QString& name : dir.entryList({prefix + QStringLiteral("*-*")}, QDir::Dirs)) {
    bool number = false;
    const long pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLong(&number);
    if (!number || pid <= 0 || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || info.st_uid != getuid()) continue;
    std::error_code ignored;
    std::filesystem::remove_all(path.toStdString(), ignored);
  }
}

// Makes a new run folder below `parent`; empty when it cannot be made there.
QString MakeRunFolder(const QString& parent, const QString& prefix) {
  if (!QDir().mkpath(parent)) return {};
  RemoveAbandonedRunFolders(parent, prefix);
  QByteArray pattern =
      QFile::encodeName(parent + prefix + QStringLiteral("%1-XXXXXX").arg(long(getpid())));
  // mkdtemp makes the folder with mode 0700 under a name nobody else holds.
  if (!mkdtemp(pattern.data())) return {};
  return QFile::decodeName(pattern);
}
}  // namespace

QString GameRunFolder() {
  if (GameRunFolderExists()) return QFile::decodeName(QByteArray::fromStdString(RunPath())) + QLatin1Char('/');
  // None yet, or one made for another program folder.
  RemoveGameRunFolder();
  // A program folder the user may not write to (an installation under a system folder) has no
  // room for it: the user's temporary folder takes it instead.
  const QString madeFor = SysTempFolder();
  QString folder = MakeRunFolder(madeFor, QStringLiteral("game-"));
  if (folder.isEmpty()) folder = MakeRunFolder(UserTempFolder(), QStringLiteral("qor3-game-"));
  if (folder.isEmpty()) return {};
  RunPath() = QFile::encodeName(folder).toStdString();
  RunMadeFor() = QFile::encodeName(madeFor).toStdString();
  static const bool registered = std::atexit(RemoveAtExit) == 0;
  (void)registered;
  return folder + QLatin1Char('/');
}

bool GameRunFolderExists() {
  if (RunPath().empty() || RunMadeFor() != QFile::encodeName(SysTempFolder()).toStdString()) return false;
  return QDir(QFile::decodeName(QByteArray::fromStdString(RunPath()))).exists();
}

void RemoveGameRunFolder() {
  RemoveAtExit();
  RunPath().clear();
  RunMadeFor().clear();
}

// Without a run folder there is no such file: never one of that name in the current folder.
QString GameUndoFile(int step) {
  const QString folder = GameRunFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("gm_%1.dat").arg(step);
}

QString ReplayStartFile() {
  const QString folder = GameRunFolder();
  return folder.isEmpty() ? QString()
                          : folder + QString::fromLatin1(SessionStamp) + QStringLiteral(" activeGame.rsp");
}
