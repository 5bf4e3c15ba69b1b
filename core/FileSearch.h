#pragma once
// Finding a file that is no longer where a map, game or symbol set names it, the shared data
// folder, and the usual folders and dialog filters of each kind of file.
#include "ArrayHelpers.h"

#include <QString>
#include <functional>
#include <memory>

// Full path of a file with the bare name of `name` (the part after the last '\' or '/'),
// searched from `folder` (the program folder when empty or missing), then the program folder,
// the usual folders of the file's kind and the standard install folders, each with its
// subfolders; the first hit wins. Never asks the user and shows no window. "" when not found.
QString LocateFile(const QString& name, const QString& folder);

// The maker's shared data folder: the program folder's parent when its name contains
// "MARN SHARED" (any case), else that parent's "MARN Shared/" when it exists; "" otherwise.
// Leaves the process's current folder alone.
QString FindSharedDataFolder();

// The folders in which files of this name's extension are usually kept, in search order.
void DefaultFoldersForExtension(const QString& fileName, DynamicArray<QString>& folders);

// An open-dialog filter ("desc|pattern|...") for the extensions named in the text.
QString FileFilterForExtensions(const QString& extensions);

// The small window a long search shows; the Qt one is installed by the widget library.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  virtual void setShown(bool shown) = 0;
  virtual void setCurrentFolder(const QString& text) = 0;
  virtual bool cancelled() const = 0;
};
// `soughtLabel` is "Searching for file: x" or "Searching for folder: x".
using SearchProgressFactory = std::function<std::unique_ptr<SearchProgress>(const QString& soughtLabel)>;
void InstallSearchProgressFactory(SearchProgressFactory factory);

// Roots searched in place of drives when a search goes beyond the program's folders.
extern DynamicArray<QString> DriveSearchRoots;

// True while a search runs; a search lets pending events run, so timers that save files
// (the automatic backup) hold off meanwhile.
bool FileSearchInProgress();

struct SearchOptions {
  bool quiet = true;
  bool skipStandardFolders = false;
  bool ask = true;
  bool showOnStartFolder = false;
  bool showOnProgramFolders = false;
  bool showOnDrives = true;
  bool stopAtFirst = true;
  bool takeFirst = true;
};

// The search driver: a file `name` or else a folder `folderName`, from `startFolder`. A first,
// bounded pass over the start and program folders; unless quiet, then a question, the drive
// roots and a manual choice. `found` receives every hit in order of finding.
QString FindFileOrFolder(const QString& name, const QString& folderName, const QString& startFolder,
                         const SearchOptions& options, DynamicArray<QString>& found,
                         const QString& note);

// One folder of a search list and whether the progress window shows while it is searched.
struct SearchListEntry {
  QString folder;
  bool shown = false;
};
// The folders of one pass, in search order (folders that do not exist are left out).
DynamicArray<SearchListEntry> BuildSearchList(const QString& name, const QString& startFolder,
                                              bool searchStandardFolders, bool searchDrives,
                                              bool showOnStartFolder, bool showOnProgramFolders,
                                              bool showOnDrives);
// With `bounded`, each folder of the list is walked to at most MaxUnaskedSearchFolders folders;
// a folder whose walk was cut short is not counted as `searched`, so a later pass walks it whole.
void SearchFolderList(const QString& name, const QString& folderName, const QString& startFolder,
                      bool searchStandardFolders, bool searchDrives, bool showOnStartFolder,
                      bool showOnProgramFolders, bool showOnDrives, bool stopAtFirst,
                      DynamicArray<QString>& found, DynamicArray<QString>& searched,
                      bool bounded = false);
// How many more folders a walk may list; `cut` tells that it ran out before the walk ended.
struct SearchBudget {
  int foldersLeft = 0;
  bool cut = false;
};
// Searches one folder and its subfolders for `filePath`'s name (or, when `filePath` is empty,
// for the folder `folderPath` names), skipping folders in or below those already `searched`.
// With a budget, lists no more folders than it allows.
void SearchFolderTree(const QString& filePath, const QString& folderPath,
                      DynamicArray<QString>& found, bool stopAtFirst,
                      const DynamicArray<QString>& searched, SearchProgress* progress,
                      SearchBudget* budget = nullptr);
bool SearchShouldStop(const DynamicArray<QString>& found, const SearchProgress* progress,
                      bool stopAtFirst);
// The question after a pass found nothing; the 1-based button pressed.
int AskContinueSearch(const QString& name, const QString& folderName, const QString& note,
                      const QString& where, bool offerAutoSearch);
// The manual open dialog; the chosen path or "".
QString FindFileManually(const QString& name, const QString& folderName, const QString& startFolder);
