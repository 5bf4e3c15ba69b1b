#include "SetCompanionFiles.h"

#include "Paths.h"
#include "ReplaceFile.h"

QString SetCompanionPath(const QString& setPath, const QString& suffix) {
  const QString found = FindPathNoCase(setPath);
  const QString file = found.isEmpty() ? LocalPath(setPath) : found;
  const QString landing = LandingPathOf(file);
  const QString home = landing == file ? setPath : landing;
  const QString ext = ExtractFileExt(home);
  return home.left(home.size() - ext.size()) + suffix;
}
