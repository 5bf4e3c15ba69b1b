#include "SetCompanionFiles.h"

#include "Paths.h"
#include "ReplaceFile.h"

#include <QFile>
#include <sys/stat.h>

namespace {
// The set file as named when an entry of that name is there (a link too, wherever it leads),
// else one whose name differs only in letter case, else the name as it is.
QString SetFileOnDisk(const QString& setPath) {
  const QString local = LocalPath(setPath);
  struct stat status {};
  if (::lstat(QFile::encodeName(local).constData(), &status) == 0) return local;
  const QString found = FindPathNoCase(local);
  return found.isEmpty() ? local : found;
}
}  // namespace

QString SetCompanionPath(const QString& setPath, const QString& suffix) {
  const QString file = SetFileOnDisk(setPath);
  const QString landing = LandingPathOf(file);
  const QString named = landing == file ? LocalPath(setPath) : landing;
  // Named where the system finds the set, in words no later clean-up of the text moves: a
  // ".." after a linked folder goes up from where that folder lies.
  const QString walked = SystemPath(named);
  const QString home = walked.isEmpty() ? named : walked;
  const QString ext = ExtractFileExt(home);
  return home.left(home.size() - ext.size()) + suffix;
}
