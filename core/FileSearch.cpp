#include "FileSearch.h"

#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"

#include <vector>

QString LocateFile(const QString& name, const QString& folder) {
  const QString bare = ExtractFileName(LocalPath(name));
  if (bare.isEmpty() || ExtractFileExt(bare).isEmpty()) return {};
  for (const QString& root : {folder, ProgramFolder}) {
    if (root.isEmpty()) continue;
    std::vector<QString> found;
    ListFilesRecursive(WithTrailingSlash(LocalPath(root)) + bare, found);
    if (!found.empty()) return found.front();
  }
  return {};
}
