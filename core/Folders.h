#pragma once
// The program's folders, each ending in '/'. Set at start by SetUpFolders; tests point
// ProgramFolder at a temporary folder.
#include <QString>
#include <cstdint>

extern QString ProgramFolder;
extern QString DataRootFolder;
extern QString MapsFolder;
extern QString SymbolSetsFolder;
extern QString DefaultGeoTerrainSet;
extern QString GamesFolder;

// When 1 while SetUpFolders runs, the program folder is DeveloperProgramFolder instead of
// the executable's folder. The main window sets it to 0 first.
extern uint8_t DevPathFlag;
extern QString DeveloperProgramFolder;

// Finds the program folder and the shared data root and creates the default folders of the
// current Edition, warning (and going on) where one cannot be created. Returns 1; in edition 3
// -1 to -4 when the installation layout is wrong, after telling the user: the program must
// then close. `executableFolder` empty means the folder of the running executable.
int SetUpFolders(const QString& executableFolder = QString());

// True when the file's name without folder and extension is "RIDUDA HORIZONTAL HEX" in any case.
bool IsDefaultGeomorphicSet(const QString& path);

// Folders below the program folder with fixed names.
QString SystemFolder();       // "system/"
QString SysImagesFolder();    // "sys images/"
QString SysTempFolder();      // "sys_temp/"
QString UndoFolder();         // "undo/"
QString HelpFilesFolder();    // "Help Files/"
QString PicturesFolder();     // "Pictures/"

// The user's temporary folder (TMPDIR, else /tmp), ending in '/': where temporary work goes when
// "sys_temp/" cannot take it (a program folder the user may not write to). The folder is shared
// with other programs, so what the program makes there has a name beginning "qor3-".
QString UserTempFolder();
