/*
 * Finds a file or folder that is not where it was expected, by walking folder trees in a fixed
 * order of likelihood. FindFileOrFolder drives it: BuildSearchList turns the request into existing
 * folders, SearchFolderList walks them one after another, and SearchFolderTree recurses through
 * each. A first, bounded pass runs unasked; a quiet search ends there, while others may go on to a
 * question, an unbounded pass over the drive roots and a manual dialog. The passes share a hit
 * list and a list of finished trees, so the second does not repeat completed work. Walks may
 * process pending events, so other code can run in the middle of a search.
 */
#include "FileSearch.h"

#include "DialogSeam.h"
#include "FileLimits.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>
#include <optional>

// The home folder is the one root set here. Entries are used only by a pass with searchDrives on,
// and BuildSearchList leaves out those that do not exist.
DynamicArray<QString> DriveSearchRoots = {WithTrailingSlash(QDir::homePath())};

namespace {
// The factory is a static inside the function, so it is built at first use and can be installed
// even while other globals are still being initialised.
SearchProgressFactory& ProgressFactory() {
  static SearchProgressFactory factory;
  return factory;
}

// A count instead of a flag: a walk processes events, which may start another search inside the
// first, and the end of the inner one must not report the outer one as finished.
int searchesRunning = 0;

// Counts a running search and shows the busy cursor while it lasts.
class SearchScope {
 public:
  SearchScope() {
    ++searchesRunning;
    // A program without a GUI application object has no cursor to change. The answer is kept in
    // cursor_ so that the destructor pops an override exactly when this constructor pushed one; Qt
    // stacks overrides, so nested scopes stay balanced.
    cursor_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor_) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  }
  ~SearchScope() {
    if (cursor_) QGuiApplication::restoreOverrideCursor();
    --searchesRunning;
  }
  // A copy would lower the count and restore the cursor a second time.
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

 private:
  bool cursor_ = false;
};

// A folder already searched as a whole tree, or one inside such a tree, holds nothing new.
bool AlreadySearched(const QString& folder, const DynamicArray<QString>& searched) {
  // A plain prefix test is enough because the entries end in '/': "/a/Maps/" covers "/a/Maps/Old/"
  // but not "/a/Maps2/".
  for (const QString& entry : searched)
    if (folder.startsWith(entry, Qt::CaseInsensitive)) return true;
  return false;
}

// The folder as it lies on disk (any letter case) with a trailing '/', or "".
QString RealFolder(const QString& folder) {
  if (folder.isEmpty() || !FolderExistsSafe(folder)) return {};
  return WithTrailingSlash(FindPathNoCase(folder));
}

QString ProgramFolderLocal() { return WithTrailingSlash(LocalPath(ProgramFolder)); }

const QString kLineBreak = QStringLiteral("\n\r");

// A listed name against the sought one, in any case. A plain name is compared as it is; only a
// name with wildcards pays for a pattern, which is costly to build and first run.
class NameMatcher {
 public:
  // The wildcard is converted without anchors and then anchored as a whole, so it must match the
  // entire name: "*.map" accepts "Alps.MAP" but not "Alps.map.bak". Only '*' and '?' switch to a
  // pattern; a name such as "hill[1].bmp" is compared literally, brackets included.
  explicit NameMatcher(const QString& sought) : sought_(sought) {
    if (sought.contains(QLatin1Char('*')) || sought.contains(QLatin1Char('?')))
      pattern_.emplace(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
                           sought, QRegularExpression::UnanchoredWildcardConversion)),
                       QRegularExpression::CaseInsensitiveOption);
  }
  bool operator()(const QString& name) const {
    if (pattern_) return pattern_->match(name).hasMatch();
    return name.compare(sought_, Qt::CaseInsensitive) == 0;
  }

 private:
  QString sought_;
  std::optional<QRegularExpression> pattern_;
};
}  // namespace

void InstallSearchProgressFactory(SearchProgressFactory factory) {
  ProgressFactory() = std::move(factory);
}

bool FileSearchInProgress() { return searchesRunning > 0; }

// Relies on the defaults of SearchOptions: quiet ends the search after the bounded pass, and
// stopAtFirst makes the first hit the result. The hit list is local and dropped. An empty name, or
// one without an extension, gives "" without a walk.
QString LocateFile(const QString& name, const QString& folder) {
  const QString bare = ExtractFileName(name);
  const QString start = folder.isEmpty() ? ProgramFolder : WithTrailingSlash(LocalPath(folder));
  DynamicArray<QString> found;
  return FindFileOrFolder(bare, QString(), start, SearchOptions{}, found, QString());
}

QString FindSharedDataFolder() {
  const QString program = ProgramFolderLocal();
  // An empty program folder, or "/" alone, has no parent to look in.
  if (LocalPath(ProgramFolder).size() <= 1) return {};
  const QString parent = RealFolder(ParentFolder(program));
  if (parent.isEmpty()) return {};
  // The test covers the whole parent path in capitals, so the words may also stand in a folder
  // higher up.
  if (parent.toUpper().contains(QLatin1String("MARN SHARED"))) return parent;
  return RealFolder(parent + QStringLiteral("MARN Shared/"));
}

// The order of the rows matters, since a search that stops at the first hit takes the earliest
// folder holding the name: a MAP file is sought in the program's Maps before the shared one, a QM3
// file the other way round. Keys are matched as parts of the extension, and each row is tested on
// its own, so several may add folders.
void DefaultFoldersForExtension(const QString& fileName, DynamicArray<QString>& folders) {
  folders.clear();
  const QString ext = ExtractFileExt(fileName).toUpper();
  // Tested on the whole file name, not the extension; it puts the Tessaron symbol set folder first
  // for TST and ECX files.
  const bool riduda = fileName.toUpper().contains(QLatin1String("RIDUDA"));
  const QString p = ProgramFolderLocal();
  // Without a shared folder its rows are left out: they would point at the file-system root.
  const QString shared = FindSharedDataFolder();
  auto has = [&](const char* key) { return ext.contains(QLatin1String(key)); };
  auto addP = [&](const char* sub) { folders.push_back(p + QLatin1String(sub)); };
  auto addS = [&](const char* sub) {
    if (!shared.isEmpty()) folders.push_back(shared + QLatin1String(sub));
  };
  if (has("WAV") || has("MP3")) addP("Sounds/");
  if (has("BMP") || has("JPG") || has("GIF")) addP("Images/");
  if (has("OPS")) addP("Saved Games/");
  if (has("MAP")) { addP("Maps/"); addS("Maps/"); }
  if (has("QM3")) { addS("Maps/"); addP("Maps/"); addS("Corvel/"); addS("Tessaron/"); }
  if (has("PDF")) addP("");
  if (has("UST")) addP("Symbol Sets/");
  if (has("SET")) { addP("Symbol Sets/"); addS("Symbol Sets/"); addS("Corvel/"); }
  if (has("TST")) {
    if (riduda) {
      addS("Tessaron/Symbol Set/"); addS("Symbol Sets/"); addS("Corvel/"); addP("Symbol Sets/");
    } else {
      addP("Symbol Sets/"); addS("Symbol Sets/"); addS("Tessaron/"); addS("Corvel/"); addS("");
    }
  }
  if (has("ECX")) {
    if (riduda) addS("Tessaron/Symbol Set/");
    addP("Maps/");
    addS("Maps/");
  }
}

// The text may name several extensions at once: ".bmp;.png" yields the BMP and PNG entries, the
// group entry for graphics and the closing catch-all. Empty text yields the catch-all alone.
QString FileFilterForExtensions(const QString& extensions) {
  const QString x = extensions.toUpper();
  QStringList entries;
  auto has = [&](const char* key) { return x.contains(QLatin1String(key)); };
  auto add = [&](const char* entry) { entries << QLatin1String(entry); };
  if (!x.isEmpty()) {
    if (has("BMP") || has("JPG") || has("JPEG") || has("JPE") || has("GIF") || has("PNG")) {
      if (has("BMP")) add("Windows Bitmap Files (*.BMP)|*.BMP");
      if (has("JPG")) add("JPG Graphic Files (*.JPG)|*.JPG");
      if (has("JPEG")) add("JPG Graphic Files (*.JPEG)|*.JPEG");
      // "JPEG" contains "JPE", so ".jpeg" gets both entries.
      if (has("JPE")) add("JPE Graphic Files (*.JPE)|*.JPE");
      if (has("GIF")) add("GIF Graphic Files (*.GIF)|*.GIF");
      if (has("PNG")) add("PNG Graphic Files (*.PNG)|*.PNG");
      add("All Graphic Files (*.BMP,*.JPG,*.GIF,*.JPEG,*JPE,*.PNG)|"
          "*.BMP;*.JPG;*.GIF;*.JPEG;*JPE;*.PNG");
    }
    if (has("MAP") || has("QM3") || has("QG3")) {
      if (has("MAP")) add("QORv2 Map Files (*.MAP)|*.MAP");
      if (has("QM3")) add("QORv3 Map Files (*.QM3)|*.QM3");
      if (has("QG3")) add("QORv3 Map Construction Files (*.QG3)|*.QG3");
      add("All Map-Type Files (*.MAP,*.QM3,*.QG3)|*.MAP;*.QM3;*.QG3");
    }
    if (has("OPS")) add("JUX Saved Game Files (*.OPS)|*.OPS");
    if (has("SET")) add("JUX/QOR Symbol Sets (*.SET. *.UST, *.TST)|*.SET;*.UST;*.TST");
    if (has("UST")) add("JUX/QOR3 Unit Symbol Sets (*.UST)|*.UST");
    if (has("TST")) add("JUX/QOR3 Terrain Symbol Sets (*.TST)|*.TST");
    if (has("QCX")) add("Auto-place Sym Line Defs  (*.QCX)|*.QCX");
    if (has("QEX")) add("Auto-place Sym Elev Sets (*.QEX)|*.QEX");
    if (has("ALT")) add("Sym Rotation Defs (*.ALT)|*.ALT");
    if (has("ECX")) add("Symbol/Map - TEC Links (*.ECX)|*.ECX");
    if (has("LDF")) add("Symbol Set - Line Links (*.LDF)|*.LDF");
    if (has("UST")) add("Unit Symbol Files (*.UST)|*.UST");
    if (has("PDF")) add("Adobe Acrobat Files (*.PDF)|*.PDF");
    if (has("HTML") || has("HTM") || has("ASP")) {
      // "HTML" contains "HTM" too; the else keeps it to a single entry.
      if (has("HTML")) add("Hypertext/Web Files (*.HTML)|*.HTML");
      else if (has("HTM")) add("Hypertext/Web Files (*.HTM)|*.HTM");
      if (has("ASP")) add("Active Server Pages (*.ASP)|*.ASP");
      add("All Web-Type Files (*.HTM,*.HTML,*.ASP)|*.HTM;*.HTML;*.ASP");
    }
    if (has("EXE")) add("Program/Executable Files (*.EXE)|*.EXE");
    // An extension without a row of its own still gets a filter. The text is expected to start
    // with its dot: ".xyz" becomes ".XYZ File (*.XYZ)|*.XYZ".
    if (entries.isEmpty()) entries << x + QStringLiteral(" File (*") + x + QStringLiteral(")|*") + x;
  }
  add("All Files/Folders (*.*)|*.*");
  return entries.join(QLatin1Char('|'));
}

DynamicArray<SearchListEntry> BuildSearchList(const QString& name, const QString& startFolder,
                                              bool searchStandardFolders, bool searchDrives,
                                              bool showOnStartFolder, bool showOnProgramFolders,
                                              bool showOnDrives) {
  // The list may name a folder twice, or one inside another, for instance when the start folder is
  // the program folder. That is left to SearchFolderTree, which returns at once for a tree already
  // recorded as searched.
  DynamicArray<SearchListEntry> list;
  auto add = [&](const QString& folder, bool shown) {
    const QString real = RealFolder(folder);
    if (!real.isEmpty()) list.push_back({real, shown});
  };
  // The start folder comes from a path some file names; from the file-system root the first,
  // unasked pass would walk the whole disk, so that pass begins at the program's folders.
  if (RealFolder(startFolder) != QLatin1String("/")) add(startFolder, showOnStartFolder);
  add(ProgramFolderLocal(), showOnProgramFolders);
  if (!name.isEmpty()) {
    DynamicArray<QString> usual;
    DefaultFoldersForExtension(name, usual);
    for (const QString& folder : usual) add(folder, false);
  }
  if (searchStandardFolders) {
    for (const QString& root : {SystemDriveRoot(), ParentFolder(ProgramFolderLocal())})
      for (const char* sub : {"Tessaron", "JUX", "Maps", "MARN Shared", "MARN Simulations",
                              "Program Files (x86)/MARN Simulations",
                              "Program Files/MARN Simulations"})
        add(WithTrailingSlash(root) + QLatin1String(sub) + QLatin1Char('/'), showOnProgramFolders);
  }
  // The widest trees come last, so that a hit in a likelier folder ends the search before they are
  // walked.
  if (searchDrives) {
    add(SystemDriveRoot() + QStringLiteral("Program Files (x86)/"), false);
    add(SystemDriveRoot() + QStringLiteral("Program Files/"), false);
    for (const QString& root : DriveSearchRoots) add(root, showOnDrives);
  }
  return list;
}

// Cancelling stops the pass even when all hits are wanted. Without a progress object nothing can
// cancel.
bool SearchShouldStop(const DynamicArray<QString>& found, const SearchProgress* progress,
                      bool stopAtFirst) {
  if (progress && progress->cancelled()) return true;
  return stopAtFirst && !found.empty();
}

// Each path carries both the folder to list and the name sought: "/a/Maps/x.qm3" lists "/a/Maps/"
// for "x.qm3", and the recursion inserts the subfolder, giving "/a/Maps/Old/x.qm3". A folder is
// examined before its subfolders, so hits nearer the top of a branch come first.
void SearchFolderTree(const QString& filePath, const QString& folderPath,
                      DynamicArray<QString>& found, bool stopAtFirst,
                      const DynamicArray<QString>& searched, SearchProgress* progress,
                      SearchBudget* budget) {
  const bool forFile = !filePath.isEmpty();
  QString path = forFile ? filePath : folderPath;
  if (!forFile) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  }
  const QString folder = ExtractFilePath(path);
  const QString last = ExtractFileName(path);
  if (folder.isEmpty() || last.isEmpty() || AlreadySearched(folder, searched)) return;
  // One budget serves the whole recursion. It is charged after the check for searched folders, so
  // skipped ones cost nothing. With 1000 allowed, the 1001st folder is not listed and sets cut,
  // which ends the walk at every level above.
  if (budget) {
    if (budget->foldersLeft <= 0) {
      budget->cut = true;
      return;
    }
    --budget->foldersLeft;
  }
  if (progress) {
    if (progress->cancelled()) return;
    progress->setCurrentFolder(QStringLiteral("Checking Folder: ") + folder);
    // Lets the window repaint and its cancel button work.
    QCoreApplication::processEvents();
  }
  // One listing serves both the name match and the walk into subfolders.
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  if (forFile) {
    const NameMatcher matches(last);
    for (const QFileInfo& entry : entries) {
      if (!matches(entry.fileName())) continue;
      // The first match is kept even after a cancel; later ones are dropped once the user cancels
      // or one hit is enough.
      if (!found.empty() && (stopAtFirst || (progress && progress->cancelled()))) break;
      found.push_back(folder + entry.fileName());
    }
    if (stopAtFirst && !found.empty()) return;
  } else if (FolderExistsSafe(folder + last)) {
    found.push_back(WithTrailingSlash(FindPathNoCase(folder + last)));
    if (stopAtFirst) return;
  }
  for (const QFileInfo& entry : entries) {
    // Links to folders are not entered: one pointing back to a parent would make the recursion
    // endless.
    if (!entry.isDir() || entry.isSymLink()) continue;
    if (progress && progress->cancelled()) break;
    const QString sub = entry.fileName();
    SearchFolderTree(forFile ? folder + sub + QLatin1Char('/') + last : QString(),
                     forFile ? QString() : folder + sub + QLatin1Char('/') + last, found,
                     stopAtFirst, searched, progress, budget);
    // The recursion returns nothing, so each level reads the shared hit list and budget to learn
    // that it must unwind too.
    if (stopAtFirst && !found.empty()) break;
    if (budget && budget->cut) break;
  }
}

void SearchFolderList(const QString& name, const QString& folderName, const QString& startFolder,
                      bool searchStandardFolders, bool searchDrives, bool showOnStartFolder,
                      bool showOnProgramFolders, bool showOnDrives, bool stopAtFirst,
                      DynamicArray<QString>& found, DynamicArray<QString>& searched,
                      bool bounded) {
  if (folderName.isEmpty()) {
    // A file search needs a dot after the first character: "a.map" passes, "readme" and ".map" do
    // not. A base name of NULL in any case, as in "null.bmp", is also not searched for. Folder
    // searches skip these tests.
    if (name.isEmpty() || name.indexOf(QLatin1Char('.'), 1) < 0) return;
    const QString base = name.left(name.size() - ExtractFileExt(name).size());
    if (base.toUpper() == QLatin1String("NULL")) return;
  }
  const QString bareName = ExtractFileName(LocalPath(name));
  const QString bareFolder = ExtractFileName(LocalPath(folderName));
  // No folder entry can have a longer name, so there is nothing to walk the folders for.
  if (bareName.size() > MaxPathComponentLength || bareFolder.size() > MaxPathComponentLength)
    return;
  SearchScope scope;
  // The cache object is not named again but works by existing: it lasts while the list is built
  // and is gone before the walks start.
  const DynamicArray<SearchListEntry> list = [&] {
    // The list's folders share parents (the root, the program folder's parent): each is
    // listed once for all of them.
    const FolderListingCache listings;
    return BuildSearchList(bareName, startFolder, searchStandardFolders, searchDrives,
                           showOnStartFolder, showOnProgramFolders, showOnDrives);
  }();
  std::unique_ptr<SearchProgress> progress;
  // Without an installed factory progress stays null, and the walks then neither process events
  // nor can be cancelled.
  if (ProgressFactory())
    progress = ProgressFactory()(bareName.isEmpty()
                                     ? QStringLiteral("Searching for folder: ") + bareFolder
                                     : QStringLiteral("Searching for file: ") + bareName);
  for (const SearchListEntry& entry : list) {
    if (!FolderExistsSafe(entry.folder)) continue;
    if (progress) progress->setShown(entry.shown);
    // Each list entry gets a fresh budget, so a huge start folder cannot use up the share of the
    // program folders after it.
    SearchBudget budget{MaxUnaskedSearchFolders};
    SearchBudget* entryBudget = bounded ? &budget : nullptr;
    if (bareName.isEmpty())
      SearchFolderTree(QString(), entry.folder + bareFolder, found, stopAtFirst, searched,
                       progress.get(), entryBudget);
    else
      SearchFolderTree(entry.folder + bareName, QString(), found, stopAtFirst, searched,
                       progress.get(), entryBudget);
    if (!budget.cut) searched.push_back(entry.folder);
    if (SearchShouldStop(found, progress.get(), stopAtFirst)) break;
  }
}

// The number returned depends on offerAutoSearch. With it, 1 continues, 2 is the manual search and
// 3 cancels; without it, 1 is the manual search and 2 cancels. Adding or reordering buttons means
// changing the comparisons in FindFileOrFolder.
int AskContinueSearch(const QString& name, const QString& folderName, const QString& note,
                      const QString& where, bool offerAutoSearch) {
  QString text = name.isEmpty() ? QStringLiteral("The folder: ") + folderName
                                : QStringLiteral("The file: ") + name;
  text += QStringLiteral(" was not found ") + where + QStringLiteral(". ") + kLineBreak + kLineBreak;
  if (!note.isEmpty()) text += note + kLineBreak + kLineBreak;
  if (offerAutoSearch) {
    text += QStringLiteral("To continue to auto-search for it, click that button below.  "
                           "Otherwise, please find it manually.") +
            kLineBreak + kLineBreak;
    return ShowMessageDialog(QStringLiteral("Not Found: Continue Search?"), text,
                             QStringLiteral("mtConfirmation"),
                             QStringLiteral("Continue Auto-Seach|Manual Search|Cancel"));
  }
  text += QStringLiteral("Do you want to find it manually?") + kLineBreak + kLineBreak;
  return ShowMessageDialog(QStringLiteral("Not Found: Search Manually?"), text,
                           QStringLiteral("mtConfirmation"), QStringLiteral("Manual Search|Cancel"));
}

QString FindFileManually(const QString& name, const QString& folderName, const QString& startFolder) {
  FileDialogRequest request;
  request.title = QStringLiteral("Find File Manually:");
  request.folder = startFolder;
  if (!name.isEmpty()) {
    request.fileName = name;
    request.defaultExtension = ExtractFileExt(name);
  } else {
    request.fileName = folderName;
    request.defaultExtension = QStringLiteral(".*");
  }
  request.filter = FileFilterForExtensions(request.defaultExtension);
  return Dialogs().openFile(request).value_or(QString());
}

QString FindFileOrFolder(const QString& name, const QString& folderName, const QString& startFolder,
                         const SearchOptions& options, DynamicArray<QString>& found,
                         const QString& note) {
  if (name.isEmpty() && folderName.isEmpty()) return {};
  found.clear();
  QString start = RealFolder(startFolder);
  if (start.isEmpty()) start = ProgramFolderLocal();
  DynamicArray<QString> searched;
  // Nobody has asked for this pass yet, and its start folder may come from a file: bounded.
  SearchFolderList(name, folderName, start, !options.skipStandardFolders, false,
                   options.showOnStartFolder, options.showOnProgramFolders, options.showOnDrives,
                   options.stopAtFirst, found, searched, true);
  // Past this line either nothing was found or the caller wants more than the first hit. In the
  // latter case a search that is not quiet goes on to the drives without asking.
  if (!found.empty() && (options.stopAtFirst || options.takeFirst)) return found.front();
  if (options.quiet) return found.empty() ? QString() : found.front();
  if (options.ask && found.empty()) {
    const int answer = AskContinueSearch(name, folderName, note,
                                         QStringLiteral("in the standard program folders"), true);
    if (answer == 3) return {};
    if (answer == 2) return FindFileManually(name, folderName, start);
  }
  // The standard folders are left out here, having been handled or deliberately skipped in the
  // first pass. Passing `searched` on spares finished trees, while one cut short by its budget is
  // walked again from its top, this time without a limit.
  SearchFolderList(name, folderName, start, false, true, options.showOnStartFolder,
                   options.showOnProgramFolders, options.showOnDrives, options.stopAtFirst, found,
                   searched);
  if (!found.empty()) return found.front();
  const int answer = AskContinueSearch(name, folderName, note, QStringLiteral("in any drive"), false);
  if (answer == 2) return {};
  const QString chosen = FindFileManually(name, folderName, start);
  found.push_back(chosen);
  return chosen;
}
