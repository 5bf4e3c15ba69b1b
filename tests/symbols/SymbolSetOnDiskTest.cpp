// A symbol set read and saved where its file lies, through a link by its name, side files
// included, and a save of a set or side file that someone else (another run of the program)
// changed on disk since it was read.
#include "LineDefinitions.h"
#include "LineSymLinks.h"
#include "MapBundleFiles.h"
#include "NewSymbolSets.h"
#include "Paths.h"
#include "RotationTwinFile.h"
#include "SetLineDefinitionFile.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"
#include "SymbolTestSets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>

namespace {
using SymbolSetOnDisk = SymbolTest;

const char* const SetFiles[] = {"Army.ust", "Army-u1.BMP", "Army-u2.BMP"};

// A unit set of two levels and three painted symbols saved at `path` with its sheets, then put
// away as a fresh run would find it.
void SaveArmy(const QString& path, int kind = 2) {
  symbol_data& set = MakeUnitSet({10, 20}, {8, 16}, 3);
  for (int i = 0; i < 3; ++i) PaintSymbol(set, i);
  set.UnitSetKind = kind;
  set.Path = UnitSymbolSetFile = path;
  ASSERT_EQ(WriteSymbolSetFile(path, 2, -1, true), 1);
}

DynamicArray<QImage> SheetsOf(const symbol_data& set) {
  DynamicArray<QImage> sheets;
  for (int k = 0; k < set.LevelCount; ++k) sheets.push_back(set.LevelImages[size_t(k)].Sheet);
  return sheets;
}

linedefs_struct LineDef(const char* name) {
  linedefs_struct def;
  def.Name = name;
  def.Widths = {1, 2, 4};
  return def;
}

// A terrain set of three levels and three symbols saved at `path` with its sheets and its side
// files: rotation twins (".alt"), line/symbol links (".qcx") and line definitions (".ldf").
void SaveWoods(ScriptedDialogs& dialogs, const QString& path) {
  ASSERT_TRUE(CreateTerrainSet(path, 1, {20, 40, 80}));
  AddSymbol(1, QStringLiteral("Open"), {}, {}, false);
  AddSymbol(1, QStringLiteral("Woods"), {}, {}, false);
  PaintSymbol(TerrainSymbolSets[0], 1);
  AltSymbols = {{-1, -1, -1}, {2, -1, -1}, {-1, 1, -1}};
  ASSERT_EQ(WriteSymbolSetFile(path, 1, 0, true), 1);  // the twins with it
  WriteAllBytes(ChangeFileExt(path, QStringLiteral(".qcx")), Hex("00 01 00 02 00 01 80 00"));
  LineDefinitions = {LineDef("Road"), LineDef("River")};
  dialogs.answerStandard(StandardButton::Ok);  // "Line Definitions saved to ..."
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  ResetSymbolGlobals();
}

// Opens the terrain set at `path` as a map's set is opened, side files and all.
void OpenWoods(const QString& path) {
  ResetSymbolGlobals();
  ASSERT_EQ(OpenMapSymbolSets(path, false, false), 1);
}

bool SameFile(const QString& a, const QString& b) {
  return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// Opens the set at `path` as the current unit set, as the editor does.
void OpenArmy(QString path) {
  ResetSymbolGlobals();
  int slot = -1;
  ASSERT_EQ(LoadSymbolSetFile(path, 2, slot), 1);
  CurrentUnitSet = uint8_t(slot);
  UnitSymbolSetFile = path;
}
}  // namespace

// A set file that is a link into the folder that holds its sheets opens with those sheets, and
// every save writes the set and its sheets there, leaving the link a link and nothing beside it.
TEST_F(SymbolSetOnDisk, ASetFileThatIsALinkIsReadAndSavedWhereItLies) {
  const struct {
    const char* what;
    bool relative;
  } cases[] = {{"absolute link", false}, {"relative link", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file("real")));
    ASSERT_TRUE(QDir().mkpath(folder.file("links")));
    const QString real = folder.file("real/Army.ust");
    const QString link = folder.file("links/Army.ust");
    SaveArmy(real);
    const DynamicArray<QImage> saved = SheetsOf(UnitSymbolSets[CurrentUnitSet]);
    ASSERT_TRUE(QFile::link(c.relative ? QStringLiteral("../real/Army.ust") : real, link));

    OpenArmy(link);
    EXPECT_TRUE(dialogs().asked().empty());
    symbol_data& set = UnitSymbolSets[CurrentUnitSet];
    EXPECT_EQ(set.Path, link) << "the set keeps the name it was opened by";
    EXPECT_EQ(SheetsOf(set), saved) << "the sheets beside the file the link leads to";

    // Save Symbol Set, with a new symbol and a changed pixel.
    AddSymbol(2, QStringLiteral("Guards"), {8, 16}, {10, 20}, false);
    set.LevelImages[0].Sheet.setPixel(2, 2, qRgb(1, 2, 3));
    ASSERT_EQ(WriteSymbolSetFile(link, 2, -1, true), 1);
    // A mirrored symbol: the sheets alone.
    ASSERT_EQ(MirrorSymbol(2, 1), 1);
    const DynamicArray<QImage> edited = SheetsOf(set);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(folder.file("links")).entryList(QDir::Files | QDir::System), QStringList{"Army.ust"});

    OpenArmy(real);
    EXPECT_EQ(UnitSymbolSets[CurrentUnitSet].Symbols.size(), 4u);
    EXPECT_EQ(SheetsOf(UnitSymbolSets[CurrentUnitSet]), edited);
    EXPECT_TRUE(dialogs().asked().empty());
  }
}

namespace {
// The files in `folder` (which ends in '/') by name, with their bytes.
QMap<QString, QByteArray> FilesIn(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System))
    files.insert(name, ReadAllBytes(folder + name));
  return files;
}
}  // namespace

// A shared folder of sets: "sets" links to far/deep/sets, where the set file is a link to
// ../real/<set>, and the set is opened as M/<set>, a link to ../sets/<set>. Its sheets, twins,
// line definitions and links are those of far/deep/real, where the system finds the set;
// "real/", what "M/../sets/../real" names read as text, may hold a copy of the set with other
// sheets.
// A save writes the sheets where they lie, under their names, with the ones replaced as
// ".bak" beside them, and leaves the copy alone.
TEST_F(SymbolSetOnDisk, ASetThroughALinkInALinkedFolderHasTheFilesWhereTheSystemFindsIt) {
  const struct {
    const char* what;
    const char* set;
    bool copyAtTheTextsPlace;
  } cases[] = {{"terrain set", "Woods.tst", false},
               {"terrain set, a copy where the text points", "Woods.tst", true},
               {"card set", "Army.ust", false},
               {"card set, a copy where the text points", "Army.ust", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder folder;
    const QString name = QString::fromUtf8(c.set);
    const bool terrain = name.endsWith(".tst");
    for (const char* path : {"far/deep/real", "far/deep/sets", "M", "real"})
      ASSERT_TRUE(QDir().mkpath(folder.file(QString::fromUtf8(path))));
    const QString lies = folder.file("far/deep/real/");
    const QString decoy = folder.file("real/");
    if (terrain)
      SaveWoods(dialogs, lies + name);
    else
      SaveArmy(lies + name, 3);
    ResetSymbolGlobals();
    ASSERT_TRUE(QFile::link("far/deep/sets", folder.file("sets")));
    ASSERT_TRUE(QFile::link("../real/" + name, folder.file("far/deep/sets/") + name));
    const QString link = folder.file("M/") + name;
    ASSERT_TRUE(QFile::link("../sets/" + name, link));
    if (c.copyAtTheTextsPlace) {
      for (const QString& file : QDir(lies).entryList(QDir::Files)) {
        if (!file.endsWith(".bmp", Qt::CaseInsensitive) && file != name) continue;
        QImage plain(QImage(lies + file).size(), QImage::Format_RGB32);
        plain.fill(qRgb(200, 0, 0));
        ASSERT_TRUE(file == name ? QFile::copy(lies + file, decoy + file) : plain.save(decoy + file, "BMP"));
      }
    }
    const QMap<QString, QByteArray> decoyFiles = FilesIn(decoy);
    const auto open = [&](const QString& path) {
      if (terrain) {
        OpenWoods(path);
      } else {
        OpenArmy(path);
      }
    };
    const auto sheets = [&] { return SheetsOf(terrain ? TerrainSymbolSets[0] : UnitSymbolSets[CurrentUnitSet]); };
    open(lies + name);
    const DynamicArray<QImage> saved = sheets();

    const size_t asked = dialogs.asked().size();
    open(link);
    EXPECT_EQ(sheets(), saved) << "the sheets of far/deep/real";
    if (terrain) {
      EXPECT_EQ(AltSymbols.size(), 3u);
      EXPECT_TRUE(AltSymbols.size() == 3 && AltSymbols[1].Flipped == 2) << "the twins of far/deep/real";
      EXPECT_EQ(LineDefinitions.size(), 2u);
      EXPECT_TRUE(LineDefinitions.size() == 2 && LineDefinitions[1].Name == "River") << "its line definitions";
      EXPECT_EQ(LineSymLinks.size(), 1u) << "its line/symbol links";
    }
    EXPECT_EQ(dialogs.asked().size(), asked);

    // Save Symbol Set with a changed pixel on every sheet.
    symbol_data& set = terrain ? TerrainSymbolSets[0] : UnitSymbolSets[CurrentUnitSet];
    for (unit_symbol_struct& level : set.LevelImages) level.Sheet.setPixel(3, 3, qRgb(7, 7, 7));
    const DynamicArray<QImage> edited = sheets();
    const QMap<QString, QByteArray> before = FilesIn(lies);
    ASSERT_EQ(WriteSymbolSetFile(link, terrain ? 1 : 2, terrain ? 0 : -1, true), 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(FilesIn(decoy) == decoyFiles) << "the copy is left alone";
    EXPECT_EQ(QDir(folder.file("M")).entryList(QDir::Files | QDir::System), QStringList{name});
    // Each sheet replaced in its own file, its previous bytes now its ".bak"; no other file.
    const QMap<QString, QByteArray> after = FilesIn(lies);
    QStringList expected = before.keys();
    for (const QString& file : before.keys()) {
      if (!file.endsWith(".bmp", Qt::CaseInsensitive)) continue;
      SCOPED_TRACE(file.toStdString());
      const QString backup = ChangeFileExt(file, ".bak");
      if (!expected.contains(backup)) expected << backup;
      EXPECT_TRUE(after.value(backup) == before.value(file)) << "the replaced sheet is its backup";
      EXPECT_FALSE(after.value(file) == before.value(file)) << "the sheet is replaced";
    }
    expected.sort();
    EXPECT_EQ(after.keys(), expected);

    open(lies + name);
    EXPECT_EQ(sheets(), edited);
    EXPECT_EQ(dialogs.asked().size(), asked);
    ResetSymbolGlobals();
  }
}

// A terrain set saved through a link replaces its sheets where they lie under the names they
// have there ("-T1.bmp" as the new set wrote them), as a save of the set opened by its own name
// does: no second file of a sheet, and a bundle of a map on the set packs each sheet once.
TEST_F(SymbolSetOnDisk, ASetSavedThroughALinkKeepsItsSheetsNames) {
  const struct {
    const char* what;
    const char* link;  // in links/
    const char* to;    // what the link holds, relative; absolute when null
  } cases[] = {{"relative link", "Woods.tst", "../real/Woods.tst"},
               {"relative link of another name", "Terrain.tst", "../real/Woods.tst"},
               // links/shelf -> ../far/deep/shelf: its ".." go up from far/deep/shelf.
               {"relative link through a linked folder", "Shared.tst", "shelf/../../../real/Woods.tst"},
               {"absolute link", "Woods.tst", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder folder;
    for (const char* path : {"real", "links", "far/deep/shelf"})
      ASSERT_TRUE(QDir().mkpath(folder.file(QString::fromUtf8(path))));
    ASSERT_TRUE(QFile::link("../far/deep/shelf", folder.file("links/shelf")));
    const QString real = folder.file("real/Woods.tst");
    SaveWoods(dialogs, real);
    const QString link = folder.file(QStringLiteral("links/") + c.link);
    ASSERT_TRUE(QFile::link(c.to ? QString::fromUtf8(c.to) : real, link));
    const QStringList names = QDir(folder.file("real")).entryList(QDir::Files);
    ASSERT_TRUE(names.contains("Woods-T1.bmp")) << names.join(' ').toStdString();

    OpenWoods(link);
    ASSERT_EQ(TerrainSymbolSets[0].LevelImages.size(), 3u);
    TerrainSymbolSets[0].LevelImages[0].Sheet.setPixel(3, 3, qRgb(7, 7, 7));
    ASSERT_EQ(WriteSymbolSetFile(link, 1, 0, true), 1);
    EXPECT_EQ(QDir(folder.file("real")).entryList(QDir::Files), names);
    EXPECT_EQ(QImage(folder.file("real/Woods-T1.bmp")).pixel(3, 3), qRgb(7, 7, 7));

    MapPath = folder.file("map.qm3");
    WriteAllBytes(MapPath, "map");
    MapSymbolSetFile = link;
    const MapBundleFiles bundle = CollectMapBundleFiles(true);
    EXPECT_TRUE(bundle.error.isEmpty()) << bundle.error.toStdString();
    for (const char* sheet : {"-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
      SCOPED_TRACE(sheet);
      const auto named = [&](const QString& packed) {
        return packed.endsWith(QString::fromUtf8(sheet), Qt::CaseInsensitive);
      };
      EXPECT_EQ(std::count_if(bundle.names.begin(), bundle.names.end(), named), 1);
    }
    EXPECT_EQ(bundle.files.size(), size_t(names.size()) + 1) << "the map and each file of the set once";
    MapPath.clear();
    ResetSymbolGlobals();
  }
}

// Another run saved the set (or touched one of its files) after this one read it: each save of
// the set asks once before it replaces anything. No leaves every file as the other run left it;
// Yes replaces them all. Unit and card sets alike, opened by their own name or through a link.
TEST_F(SymbolSetOnDisk, ASaveAsksBeforeItReplacesASetChangedOnDiskSinceItWasRead) {
  enum class Save { WithSheets, SheetsOnly, SetFileOnly };
  const struct {
    const char* what;
    int kind;  // 2 unit set, 3 card set
    bool throughLink;
    int changed;  // the index in SetFiles of the file the other run changed; -1 all, -2 none
    Save save;
    int answer;  // 1 Yes, 2 No; 0 when nothing is to be asked
  } cases[] = {
      {"nothing changed", 2, false, -2, Save::WithSheets, 0},
      {"the other run saved the set, No", 2, false, -1, Save::WithSheets, 2},
      {"the other run saved the set, Yes", 2, false, -1, Save::WithSheets, 1},
      {"a card set saved by the other run, No", 3, false, -1, Save::WithSheets, 2},
      {"one sheet changed, No", 2, false, 2, Save::WithSheets, 2},
      {"opened through a link, set file changed, No", 2, true, 0, Save::WithSheets, 2},
      {"a sheet changed, mirror saves the sheets, No", 2, false, 1, Save::SheetsOnly, 2},
      {"a sheet changed, mirror saves the sheets, Yes", 2, false, 1, Save::SheetsOnly, 1},
      {"set file changed, saved without sheets, No", 3, false, 0, Save::SetFileOnly, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder folder;
    const auto file = [&folder](const char* name) { return folder.file(QStringLiteral("real/") + name); };
    ASSERT_TRUE(QDir().mkpath(folder.file("real")));
    SaveArmy(file("Army.ust"), c.kind);
    QString opened = file("Army.ust");
    if (c.throughLink) {
      opened = folder.file("Army.ust");
      ASSERT_TRUE(QFile::link(file("Army.ust"), opened));
    }
    OpenArmy(opened);
    UnitSymbolSets[CurrentUnitSet].UnitSetKind = c.kind;

    // The other run: its own save of the same set, file by file.
    QByteArray theirs[3];
    for (int i = 0; i < 3; ++i) {
      theirs[i] = ReadAllBytes(file(SetFiles[i]));
      if (c.changed == -1 || c.changed == i) {
        theirs[i] += QByteArray("another run's save");
        WriteAllBytes(file(SetFiles[i]), theirs[i]);
      }
    }
    // This run's edit.
    symbol_data& set = UnitSymbolSets[CurrentUnitSet];
    if (c.save != Save::SheetsOnly) set.Symbols[0].Name = QStringLiteral("Renamed");
    if (c.save == Save::WithSheets)
      for (int k = 0; k < set.LevelCount; ++k) set.LevelImages[size_t(k)].Sheet.setPixel(3, 3, qRgb(7, 7, 7));
    if (c.answer) dialogs.answerButton(c.answer);
    int result = 0;
    if (c.save == Save::WithSheets) result = WriteSymbolSetFile(opened, 2, -1, true);
    else if (c.save == Save::SheetsOnly) result = MirrorSymbol(2, 0);
    else result = WriteSymbolSetFile(opened, 2, -1, false);

    const bool replaced = c.answer != 2;
    EXPECT_EQ(result, replaced ? 1 : 0);
    ASSERT_EQ(dialogs.asked().size(), c.answer ? 1u : 0u) << "one question for the whole set";
    if (c.answer) {
      EXPECT_EQ(dialogs.asked()[0].form.caption, QStringLiteral("File Changed"));
      EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("Yes|No"));
    }
    for (int i = 0; i < 3; ++i) {
      const bool written = c.save == Save::WithSheets || (c.save == Save::SheetsOnly) == (i >= 1);
      EXPECT_EQ(ReadAllBytes(file(SetFiles[i])) == theirs[i], !replaced || !written) << SetFiles[i];
    }
    EXPECT_TRUE(LeftoverTemporaries(folder.file("real")).isEmpty());
    if (c.throughLink) {
      EXPECT_TRUE(QFileInfo(opened).isSymLink());
    }
    // What this run wrote is known now: its next save asks nothing.
    if (replaced) {
      EXPECT_EQ(WriteSymbolSetFile(opened, 2, -1, true), 1);
      EXPECT_EQ(dialogs.asked().size(), c.answer ? 1u : 0u);
    }
    ResetSymbolGlobals();
  }
}

// A terrain set file that is a link (of the set's own name or another) opens with the twins,
// links and line definitions beside the file the link leads to, and their saves write them
// there, leaving the link a link and nothing beside it.
TEST_F(SymbolSetOnDisk, ATerrainSetThroughALinkHasItsSideFilesWhereItLies) {
  const struct {
    const char* what;
    const char* link;  // in links/
    const char* to;    // what the link holds
  } cases[] = {{"absolute link", "Woods.tst", nullptr},
               {"relative link", "Woods.tst", "../real/Woods.tst"},
               {"relative link of another name", "Terrain.tst", "../real/Woods.tst"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file("real")));
    ASSERT_TRUE(QDir().mkpath(folder.file("links")));
    const QString real = folder.file("real/Woods.tst");
    const QString link = folder.file(QStringLiteral("links/") + c.link);
    SaveWoods(dialogs, real);
    ASSERT_TRUE(QFile::link(c.to ? QString::fromUtf8(c.to) : real, link));

    OpenWoods(link);
    EXPECT_EQ(MapSymbolSetFile, link);
    ASSERT_EQ(AltSymbols.size(), 3u);
    EXPECT_EQ(AltSymbols[1].Flipped, 2);
    EXPECT_TRUE(SameFile(AltSymbolsFile, folder.file("real/Woods.alt"))) << AltSymbolsFile.toStdString();
    ASSERT_EQ(LineSymLinks.size(), 1u);
    EXPECT_EQ(LineSymLinks[0], (line_to_sym_link_struct{1, 32000}));
    EXPECT_TRUE(SameFile(LineSymLinkFile, folder.file("real/Woods.qcx"))) << LineSymLinkFile.toStdString();
    ASSERT_EQ(LineDefinitions.size(), 2u);
    EXPECT_EQ(LineDefinitions[1].Name, QByteArray("River"));
    EXPECT_TRUE(SameFile(LineDefFile, folder.file("real/Woods.ldf"))) << LineDefFile.toStdString();

    // Save Symbol Set with a changed twin, then the links and the line definitions.
    AltSymbols[2].Mirrored = 0;
    ASSERT_EQ(WriteSymbolSetFile(link, 1, 0, true), 1);
    LineSymLinks[0][0] = 2;
    ASSERT_TRUE(WriteLineSymLinkTable(LineSymLinkFile, LineSymLinks).written());
    LineDefinitions[0].Name = "Track";
    dialogs.answerStandard(StandardButton::Ok);
    ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(folder.file("links")).entryList(QDir::Files | QDir::System), QStringList{QString::fromUtf8(c.link)});

    OpenWoods(real);
    ASSERT_EQ(AltSymbols.size(), 3u);
    EXPECT_EQ(AltSymbols[2].Mirrored, 0);
    ASSERT_EQ(LineSymLinks.size(), 1u);
    EXPECT_EQ(LineSymLinks[0], (line_to_sym_link_struct{2, 32000}));
    ASSERT_EQ(LineDefinitions.size(), 2u);
    EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Track"));
    ResetSymbolGlobals();
  }
}

// Another run saved a side file of the terrain set after this one read it: the save that would
// replace it asks first. No leaves every file of that save as the other run left it; Yes
// replaces them. The twins are saved with the set (one question for all of its files), the
// links and line definitions on their own; opened by the set's own name or through a link.
TEST_F(SymbolSetOnDisk, ASaveAsksBeforeItReplacesASideFileChangedOnDiskSinceItWasRead) {
  const struct {
    const char* what;
    const char* side;  // the extension of the file the other run changed
    bool throughLink;
    int answer;  // 1 Yes, 2 No
  } cases[] = {
      {"twins saved with the set, No", ".alt", false, 2},
      {"twins saved with the set, Yes", ".alt", false, 1},
      {"twins saved with the set through a link, No", ".alt", true, 2},
      {"links, No", ".qcx", false, 2},
      {"links through a link, Yes", ".qcx", true, 1},
      {"line definitions, No", ".ldf", false, 2},
      {"line definitions through a link, Yes", ".ldf", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file("real")));
    const QString real = folder.file("real/Woods.tst");
    SaveWoods(dialogs, real);
    QString opened = real;
    if (c.throughLink) {
      opened = folder.file("Woods.tst");
      ASSERT_TRUE(QFile::link(real, opened));
    }
    OpenWoods(opened);

    // The other run's save of the side file.
    const QString side = ChangeFileExt(real, QString::fromUtf8(c.side));
    const QByteArray theirs = ReadAllBytes(side) + QByteArray("another run's save");
    WriteAllBytes(side, theirs);
    const QByteArray set = ReadAllBytes(real);
    const QByteArray sheet = ReadAllBytes(FindPathNoCase(SheetFileName(real, 1, 1)));
    ASSERT_FALSE(sheet.isEmpty());

    // This run's edit and save.
    const bool yes = c.answer == 1;
    const size_t before = dialogs.asked().size();
    dialogs.answerButton(c.answer);
    int written = 0;
    if (QByteArray(c.side) == ".alt") {
      AltSymbols[2].Mirrored = 0;
      symbol_data& woods = TerrainSymbolSets[0];
      woods.Symbols[0].Name = QStringLiteral("Renamed");
      for (unit_symbol_struct& level : woods.LevelImages) level.Sheet.setPixel(3, 3, qRgb(7, 7, 7));
      written = WriteSymbolSetFile(opened, 1, 0, true);
    } else if (QByteArray(c.side) == ".qcx") {
      LineSymLinks[0][0] = 2;
      written = WriteLineSymLinkTable(LineSymLinkFile, LineSymLinks).written() ? 1 : 0;
    } else {
      LineDefinitions[0].Name = "Track";
      if (yes) dialogs.answerStandard(StandardButton::Ok);
      written = ExportLineDefinitionsToSet();
    }
    EXPECT_EQ(written, yes ? 1 : 0);
    ASSERT_GT(dialogs.asked().size(), before);
    EXPECT_EQ(dialogs.asked()[before].form.caption, QStringLiteral("File Changed"));
    EXPECT_EQ(dialogs.asked()[before].form.buttons, QStringLiteral("Yes|No"));
    EXPECT_EQ(dialogs.asked().size() - before, QByteArray(c.side) == ".ldf" && yes ? 2u : 1u) << "one question";
    EXPECT_EQ(ReadAllBytes(side) == theirs, !yes);
    if (QByteArray(c.side) == ".alt") {
      EXPECT_EQ(ReadAllBytes(real) == set, !yes) << "the set file goes with its twins";
      EXPECT_EQ(ReadAllBytes(FindPathNoCase(SheetFileName(real, 1, 1))) == sheet, !yes) << "and so do its sheets";
    }
    EXPECT_TRUE(LeftoverTemporaries(folder.file("real")).isEmpty());
    ResetSymbolGlobals();
  }
}
