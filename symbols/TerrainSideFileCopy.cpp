/*
 * Copies the side files of one terrain set beside another, one after the other. Each source is
 * read whole into memory, then written through SaveFileReplacing, and the global naming the file
 * in use follows its copy. The first failure ends the run, and a copy made before it stays in
 * place and in use.
 */
#include "TerrainSideFileCopy.h"

#include "DialogSeam.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "SafeSave.h"
#include "SetCompanionFiles.h"
#include "SetLineDefinitionFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

int CopyTerrainSideFiles(const QString& fromSet, const QString& toSet) {
  struct Side {
    const char* suffix;
    QString* inUse;  // the file the loaded side data came from
  };
  const Side sides[] = {{".ldf", &LineDefFile}, {".qcx", &LineSymLinkFile}};
  for (const Side& side : sides) {
    const QString from = FindPathNoCase(SetCompanionPath(fromSet, QLatin1String(side.suffix)));
    if (from.isEmpty()) continue;
    const QString to = SetCompanionPath(toSet, QLatin1String(side.suffix));
    // Saving a set under its own name makes both paths one file. A target that does not exist yet
    // has an empty canonical path, so it never matches.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) continue;
    QFile in(from);
    const bool read = in.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? in.readAll() : QByteArray();
    const SaveOutcome saved =
        read ? SaveFileReplacing(WriteTargetFor(to),
                                 [&bytes](FILE* f) {
                                   return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) ==
                                          size_t(bytes.size());
                                 })
             : SaveOutcome::Refused(0, in.errorString());
    if (saved.kept()) continue;
    if (!saved.written()) {
      Dialogs().systemBox(QStringLiteral("Error"), QStringLiteral("Error: Could not copy ") + from +
                                                       QStringLiteral(" beside the saved set as ") + to +
                                                       NotWrittenNote(saved.reason));
      return 0;
    }
    // Side data loaded from some other file keeps its own path.
    if (*side.inUse == from) *side.inUse = to;
  }
  return 1;
}
