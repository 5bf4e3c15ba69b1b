/*
 * Works out where the program, its shared data, maps, symbol sets and games lie, and keeps the
 * answers in globals that the rest of the program reads. SetUpFolders has to run before those are
 * used: it settles ProgramFolder first, since the other paths are built from it or fall back on
 * it, then takes a separate way for edition 3. There a wrong layout ends the setup with a negative
 * code, while elsewhere a folder that cannot be made only brings a warning. The small functions at
 * the end derive fixed subfolders from ProgramFolder.
 */
#include "Folders.h"

#include "DialogSeam.h"
#include "Edition.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

QString ProgramFolder;
QString DataRootFolder;
QString MapsFolder;
QString SymbolSetsFolder;
// The full path of a file, not a folder; empty when SetUpFolders finds neither form of the set.
// Edition 3 leaves this and GamesFolder untouched.
QString DefaultGeoTerrainSet;
QString GamesFolder;

uint8_t DevPathFlag = 0;
QString DeveloperProgramFolder = QStringLiteral("/opt/qor3-dev/");

namespace {
// The folder as it exists on disk (any letter case), with a trailing '/'; `folder` when absent.
QString ExistingFolder(const QString& folder) {
  const QString found = FindPathNoCase(folder);
  return found.isEmpty() ? folder : WithTrailingSlash(found);
}

// Makes sure the folder exists; a plain warning when it cannot be created. Returns the folder
// as it lies on disk.
QString EnsureFolder(const QString& folder, const char* warning) {
  // A folder already there is returned in its spelling on disk; a new one, or one that could not
  // be made, is returned as asked for. The caller gets a path either way and cannot tell a failure
  // from it.
  if (FolderExistsSafe(folder)) return ExistingFolder(folder);
  if (!QDir().mkpath(folder)) Dialogs().showMessage(QString::fromLatin1(warning));
  return folder;
}

// The program's temporary work (game undo steps, the turn start, bundle changes) goes to
// "sys_temp/", or to the user's temporary folder where that cannot be made (a program folder the
// user may not write to): the warning says which, or what will not work when neither can be.
void EnsureSysTempFolder() {
  // Nothing is recorded about the outcome: SysTempFolder() goes on naming this folder even when
  // the work has to go to UserTempFolder().
  const QString folder = ProgramFolder + QStringLiteral("sys_temp/");
  if (FolderExistsSafe(folder) || QDir().mkpath(folder)) return;
  const QString elsewhere = UserTempFolder();
  // Really creating a folder shows whether the place can be written to; QTemporaryDir removes it
  // again when this function ends.
  QTemporaryDir probe(elsewhere + QStringLiteral("qor3-probe-XXXXXX"));
  QString text = QStringLiteral("Warning. Could not create QOR3 Sys Temp directory.\n");
  if (probe.isValid())
    text += QStringLiteral("Temporary files are kept in \"%1\" instead.").arg(elsewhere);
  else
    text += QStringLiteral("The temporary folder \"%1\" cannot be written either: game undo, the "
                           "replay, saving a game that has begun and changing map bundles will not "
                           "work.")
                .arg(elsewhere);
  Dialogs().showMessage(text);
}

QString ExecutableFolder(const QString& given) {
  // The flag wins even over a folder handed in by the caller.
  if (DevPathFlag == 1) return WithTrailingSlash(DeveloperProgramFolder);
  if (!given.isEmpty()) return WithTrailingSlash(given);
  // Needs the application object to exist already, as applicationDirPath() depends on it.
  return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

int FailTessaronInstall(int code, const QString& reason) {
  const QString lineEnd = QStringLiteral("\n\r");
  ShowMessageDialog(QStringLiteral("Tessaron"),
                    QStringLiteral("This installation of Tessaron is incorrect or incomplete.") +
                        lineEnd + reason + lineEnd +
                        QStringLiteral("Please re-install Tessaron to correct the problem.") +
                        lineEnd + QStringLiteral("Tessaron will now close."),
                    QStringLiteral("mtConfirmation"), QStringLiteral("OK"));
  // Hands the code back so that a failed check can report and return in one statement. Closing the
  // program is left to the caller.
  return code;
}

// The checks run in order and the first failure ends the setup, so folders assigned before it keep
// their new values and later ones their old. Only the maps folder is created here; failing to make
// it gives a warning and still returns 1.
int SetUpTessaronFolders() {
  const QString upper = ProgramFolder.toUpper();
  if (!upper.contains(QLatin1String("MARN SHARED/TESSARON/")))
    return FailTessaronInstall(
        -1, QStringLiteral("The Tessaron is not running from the correct MARN Shared directory."));
  // The search runs on the upper-case copy and the cut on the original, which keeps its letter
  // case: "/opt/MARN Shared/Tessaron/" is cut at 16 and gives "/opt/MARN Shared/".
  DataRootFolder = ProgramFolder.left(upper.indexOf(QLatin1String("/TESSARON/"))) + QLatin1Char('/');
  const QString setFolder = ProgramFolder + QStringLiteral("Symbol Set/");
  // Either form of the set is enough, though the message names only the ".set".
  if (!FileExistsSafe(setFolder + QStringLiteral("riduda horizontal hex.tst")) &&
      !FileExistsSafe(setFolder + QStringLiteral("riduda horizontal hex.set")))
    return FailTessaronInstall(-2, QStringLiteral("The GeoMorphic Symbol Set (riduda horizontal "
                                                  "hex.set) has not been properly installed."));
  SymbolSetsFolder = ExistingFolder(setFolder);
  if (!FolderExistsSafe(ProgramFolder + QStringLiteral("Tiles/")))
    return FailTessaronInstall(
        -3, QStringLiteral("The GeoMorphic Tiles directory has not been properly installed."));
  if (!FileExistsSafe(ProgramFolder + QStringLiteral("System/xpal.bmp")))
    return FailTessaronInstall(
        -4, QStringLiteral("The Tessaron System directory has not been properly installed."));
  MapsFolder = EnsureFolder(DataRootFolder + QStringLiteral("Maps/"),
                            "Warning. Could not create default map directory.");
  return 1;
}
}  // namespace

int SetUpFolders(const QString& executableFolder) {
  ProgramFolder = ExecutableFolder(executableFolder);
  if (Edition == 3) return SetUpTessaronFolders();

  DataRootFolder = FindSharedDataFolder();
  // Without a shared data folder, maps and symbol sets go below the program folder.
  if (DataRootFolder.isEmpty()) DataRootFolder = ProgramFolder;
  MapsFolder = EnsureFolder(DataRootFolder + QStringLiteral("Maps/"),
                            "Warning. Could not create default map directory.");
  SymbolSetsFolder = EnsureFolder(DataRootFolder + QStringLiteral("Symbol Sets/"),
                                  "Warning. Could not create default symbol set directory.");
  const QString geoSet = DataRootFolder + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex");
  // Cleared first, so that a second run that finds no set does not keep the path of an earlier
  // one.
  DefaultGeoTerrainSet.clear();
  // The order is the preference: with both files there, ".tst" is taken.
  for (const char* ext : {".tst", ".set"}) {
    const QString found = FindPathNoCase(geoSet + QLatin1String(ext));
    if (!found.isEmpty() && FileExistsSafe(found)) {
      DefaultGeoTerrainSet = found;
      break;
    }
  }
  EnsureFolder(ProgramFolder + QStringLiteral("QMD"),
               "Warning. Could not create All Map Data directory.");
  GamesFolder = ProgramFolder + QStringLiteral("Games/");
  if (Edition == 1) {
    GamesFolder = EnsureFolder(GamesFolder, "Warning. Could not create Game directory.");
    EnsureSysTempFolder();
  } else {
    // Editions other than 1 do not create the folder, so GamesFolder may name one that is not
    // there.
    GamesFolder = ExistingFolder(GamesFolder);
  }
  return 1;
}

bool IsDefaultGeomorphicSet(const QString& path) {
  const QString name = ExtractFileName(path);
  const QString ext = ExtractFileExt(name);
  // Looks at the name only: the folder is ignored and the file need not exist.
  return name.left(name.size() - ext.size()).toUpper() == QLatin1String("RIDUDA HORIZONTAL HEX");
}

// These paths are put together at each call, so they follow a later change of ProgramFolder. None
// of them checks or creates the folder.
QString SystemFolder() { return ProgramFolder + QStringLiteral("system/"); }
QString SysImagesFolder() { return ProgramFolder + QStringLiteral("sys images/"); }
QString SysTempFolder() { return ProgramFolder + QStringLiteral("sys_temp/"); }
QString UserTempFolder() {
  // As TMPDIR names it, whether or not it is there: QDir::tempPath() answers an empty path for
  // a folder that is not there, which would put the work into the current folder.
  const QString named = qEnvironmentVariable("TMPDIR");
  // An unset TMPDIR and an empty one both lead to "/tmp".
  return WithTrailingSlash(named.isEmpty() ? QStringLiteral("/tmp") : named);
}
QString UndoFolder() { return ProgramFolder + QStringLiteral("undo/"); }
QString HelpFilesFolder() { return ProgramFolder + QStringLiteral("Help Files/"); }
QString PicturesFolder() { return ProgramFolder + QStringLiteral("Pictures/"); }
