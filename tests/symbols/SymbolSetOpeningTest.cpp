/*
 * Saves small terrain, unit and card symbol sets to disk, opens them again through the program's
 * own loaders, and checks the globals that result: the loaded sets, the current paths, grid
 * geometry, rotation twins, line links and line definitions. The save helpers work through those
 * same globals, so a test that checks what a file holds resets them between saving and opening;
 * otherwise it could pass on values still in memory. Later tests cover removing and restoring
 * sets, creating new ones, and the exact bytes of the side files. Answers to dialogs are queued
 * before the call that raises them, because the call does not return until its box is answered.
 */
#include "BinaryIO.h"
#include "FileDialogs.h"
#include "FileLimits.h"
#include "Folders.h"
#include "LegacyFileBytes.h"
#include "LegacySetImport.h"
#include "LineDefinitions.h"
#include "NewSymbolSets.h"
#include "Paths.h"
#include "RotationTwinFile.h"
#include "SetLineDefinitionFile.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {
// A vertical-hex terrain set of three levels with three symbols, saved at `path`.
void SaveTerrainSet(const QString& path) {
  // Creating the set already gives it one symbol, "Grid", so the two added below bring it to
  // three. It also sets MapSymbolSetFile, which the save then uses as its target.
  CreateTerrainSet(path, 1, {20, 40, 80});
  AddSymbol(1, QStringLiteral("Open"), {}, {}, false);
  AddSymbol(1, QStringLiteral("Woods"), {}, {}, false);
  // An ASSERT in a helper returns only from the helper, not from the calling test, so a failed
  // save here shows up again as failures further on.
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, 0, true), 1);
}

// Saves a unit set of two levels with exactly `symbols` symbols, so a test can tell by the count
// which file a loaded set came from. The set stays loaded afterwards, and repeated calls add
// further sets until the globals are reset.
void SaveUnitSet(const QString& path, int symbols) {
  symbol_data& set = MakeUnitSet({10, 20}, {8, 16}, symbols);
  // Both the set's own path and the global current path are pointed at the new file before the
  // save, so the two agree.
  set.Path = UnitSymbolSetFile = path;
  ASSERT_EQ(WriteSymbolSetFile(path, 2, -1, true), 1);
}

// Three widths, one for each of the three levels that SaveTerrainSet gives its set.
linedefs_struct LineDef(const char* name, TColor colour) {
  linedefs_struct def;
  def.Name = name;
  def.Colour = colour;
  def.Widths = {1, 2, 4};
  return def;
}
}  // namespace

using SymbolSetOpening = SymbolTest;

// Builds a terrain set with its three side files (".alt", ".qcx", ".ldf"), then checks that one
// open call restores all of them along with the geometry worked out from the cell sizes.
TEST_F(SymbolSetOpening, TerrainSetOpensWithItsGeometryAndSideFiles) {
  const QString path = temp.file("Woods.tst");
  SaveTerrainSet(path);
  // One row per symbol, in the order flipped, mirrored, flipped and mirrored; -1 marks no twin.
  // Symbol 1 has symbol 2 as its flipped twin, and symbol 2 has symbol 1 as its mirrored one.
  AltSymbols = {{-1, -1, -1}, {2, -1, -1}, {-1, 1, -1}};
  // The file name is taken from MapSymbolSetFile, still set by SaveTerrainSet, so this has to come
  // before the reset.
  ASSERT_EQ(SaveAltSymbolList(), 1);
  // Fixed bytes rather than the program's own writer, so that a matching mistake in reader and
  // writer could not hide. They must come back as the single link {1, 32000}.
  WriteAllBytes(temp.file("Woods.qcx"), Hex("00 01 00 02 00 01 80 00"));
  LineDefinitions = {LineDef("Road", 0x0000FF), LineDef("River", 0xFF0000)};
  // A successful export ends with a message box, which needs its answer ready.
  dialogs().answerStandard(StandardButton::Ok);
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  ResetSymbolGlobals();

  ASSERT_EQ(OpenMapSymbolSets(path, false, false), 1);
  EXPECT_EQ(MapSymbolSetFile, path);
  ASSERT_EQ(TerrainSymbolSets.size(), 1u);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
  EXPECT_EQ(TerrainSymbolSets[0].CellSizes, (DynamicArray<int>{20, 40, 80}));
  // The pitches follow from the cell sizes: across, four fifths of the cell (20 gives 16, 80 gives
  // 64); down, one pixel less than the cell (20 gives 19, 80 gives 79).
  EXPECT_EQ(HexPitchX, (DynamicArray<int>{16, 32, 64}));
  EXPECT_EQ(HexPitchY, (DynamicArray<int>{19, 39, 79}));
  ASSERT_EQ(LineEndpoints.size(), 3u);
  EXPECT_EQ(LineEndpoints[2].Valid, 1);
  ASSERT_EQ(GridOverlayImages.size(), 3u);
  // Each level has its own grid stamp, as large as that level's cell: 80 by 80 for the third.
  EXPECT_EQ(GridOverlayImages[2].size(), QSize(80, 80));
  ASSERT_EQ(AltSymbols.size(), 3u);
  EXPECT_EQ(AltSymbols[1].Flipped, 2);
  EXPECT_EQ(AltSymbolsFile, temp.file("Woods.alt"));
  EXPECT_EQ(LineSymLinkFile, temp.file("Woods.qcx"));
  ASSERT_EQ(LineSymLinks.size(), 1u);
  EXPECT_EQ(LineSymLinks[0], (line_to_sym_link_struct{1, 32000}));
  ASSERT_EQ(LineDefinitions.size(), 2u);  // no map loaded: the set's definitions are taken
  EXPECT_EQ(LineDefinitions[1].Name, QByteArray("River"));
  EXPECT_EQ(LineDefFile, temp.file("Woods.ldf"));
  // Masks are made from the loaded sheets when asked for.
  EXPECT_EQ(LevelMask(TerrainSymbolSets[0].LevelImages[2]).size(),
            TerrainSymbolSets[0].LevelImages[2].Sheet.size());
}

// A damaged link file does not stop its set from opening: the call still returns 1, after one box.
// The links and the name of their file stay together, since the links are saved to
// LineSymLinkFile; if only the name moved on, a later save would put the first set's links into
// the second set's file.
TEST_F(SymbolSetOpening, DamagedLinkFileKeepsTheLinksAndTheNameOfTheirFile) {
  SaveTerrainSet(temp.file("Woods.tst"));
  WriteAllBytes(temp.file("Woods.qcx"), Hex("00 01 00 02 00 01 80 00"));
  SaveTerrainSet(temp.file("Pines.tst"));
  // Five entries announced, none there.
  WriteAllBytes(temp.file("Pines.qcx"), Hex("00 05"));
  // Saving two sets leaves links and paths behind in memory; the reset makes the first open the
  // only source of the link checked below.
  ResetSymbolGlobals();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Woods.tst"), false, false), 1);
  ASSERT_EQ(LineSymLinks.size(), 1u);

  dialogs().expectSystemBox();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Pines.tst"), false, false), 1);
  ASSERT_EQ(dialogs().asked().size(), 1u);
  EXPECT_TRUE(dialogs().asked()[0].text.contains(QStringLiteral("The links in use are kept.")));
  ASSERT_EQ(LineSymLinks.size(), 1u);
  EXPECT_EQ(LineSymLinks[0], (line_to_sym_link_struct{1, 32000}));
  // The links in use still came from the first set's file: that is the file named in use.
  EXPECT_EQ(LineSymLinkFile, temp.file("Woods.qcx"));
}

// A map may hold a path from another machine. Only the file name of that path is of use here, and
// it is looked for from the map's own folder, subfolder "sets" included, without regard to case.
TEST_F(SymbolSetOpening, MovedSetIsFoundByNameFromTheMapFolder) {
  QDir().mkpath(temp.file("maps/sets"));
  SaveTerrainSet(temp.file("maps/sets/Woods.tst"));
  ResetSymbolGlobals();
  // Gives the search its starting folder; the map file itself is never created.
  MapPath = temp.file("maps/Battle.qm3");
  ASSERT_EQ(OpenMapSymbolSets(QStringLiteral("C:\\Games\\Old\\WOODS.TST"), false, false), 1);
  EXPECT_EQ(MapSymbolSetFile, temp.file("maps/sets/Woods.tst"));
  // The set must carry the path where it was found, not the one asked for, or later saves would go
  // to a folder that does not exist.
  EXPECT_EQ(TerrainSymbolSets[0].Path, MapSymbolSetFile);
}

TEST_F(SymbolSetOpening, MapSetNamedWithAnotherExtensionOpensTheTstBesideIt) {
  SaveTerrainSet(temp.file("Woods.tst"));
  ResetSymbolGlobals();
  // No "Woods.set" exists, and the look for a ".tst" of the same base name depends on MapPath. The
  // same call therefore gives 0 here and 1 once a map path is set.
  EXPECT_EQ(OpenMapSymbolSets(temp.file("Woods.set"), false, false), 0);  // no map path known
  MapPath = temp.file("Battle.qm3");
  EXPECT_EQ(OpenMapSymbolSets(temp.file("Woods.set"), false, false), 1);
  EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
}

// Who owns the line definitions depends on the kind of map loaded: an ordinary map keeps its own
// when a set is opened, while a map of kind 3 takes those of the set. The same file is opened
// twice, and only MapKind changes in between.
TEST_F(SymbolSetOpening, MapKeepsItsOwnLineDefinitionsButATileTakesTheSets) {
  SaveTerrainSet(temp.file("Woods.tst"));
  LineDefinitions = {LineDef("Set Road", 0x0000FF)};
  dialogs().answerStandard(StandardButton::Ok);
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  ResetSymbolGlobals();
  MakeMapWithSymbolLayer(2, 2, {});
  // Set after the map is made and under another name than the set's, so the name alone shows which
  // side won.
  LineDefinitions = {LineDef("Map Road", 0x00FF00)};
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Woods.tst"), false, false), 1);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Map Road"));
  MapKind = 3;
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Woods.tst"), false, false), 1);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Set Road"));
}

// Opening is all or nothing: three kinds of broken file are tried over a good terrain set and a
// good unit set, and afterwards paths, symbols, sheets and pitches must be those of the good sets.
// This holds only if a set is read completely before it replaces the loaded one.
TEST_F(SymbolSetOpening, FailedOpenLeavesTheLoadedSetsIntact) {
  SaveTerrainSet(temp.file("Good.tst"));
  SaveUnitSet(temp.file("Army.ust"), 2);
  ResetSymbolGlobals();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Good.tst"), false, false), 1);
  QString army = temp.file("Army.ust");
  ASSERT_EQ(LoadSymbolSetFile(army, 2), 1);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  // A copy, not a reference, so that it can be compared after the failed opens.
  const DynamicArray<int> pitches = HexPitchX;

  // A damaged set file, a set with a sheet that is not a picture, a unit set cut short.
  QByteArray bytes = ReadAllBytes(temp.file("Good.tst"));
  WriteAllBytes(temp.file("Cut.tst"), bytes.left(40));
  QFile::copy(temp.file("Good.tst"), temp.file("BadSheet.tst"));
  QFile::copy(temp.file("Good-t1.BMP"), temp.file("BadSheet-t1.BMP"));
  // The set file itself is good and only the second sheet is bad, so the failure comes after part
  // of the set has been read.
  WriteAllBytes(temp.file("BadSheet-t2.BMP"), "not a picture");
  QFile::copy(temp.file("Good-t3.BMP"), temp.file("BadSheet-t3.BMP"));
  WriteAllBytes(temp.file("Cut.ust"), ReadAllBytes(temp.file("Army.ust")).left(30));

  // One box for each of the three failing loads below, the unit set's included.
  dialogs().expectSystemBox().expectSystemBox().expectSystemBox();
  // Found but unreadable: -1, told by the reader (not "not found", which is 0).
  EXPECT_EQ(OpenMapSymbolSets(temp.file("Cut.tst"), false, false), -1);
  EXPECT_EQ(OpenMapSymbolSets(temp.file("BadSheet.tst"), false, false), -1);
  // Guards the index below: without a second box, asked()[1] would read past the end.
  ASSERT_GE(dialogs().asked().size(), 2u);
  EXPECT_TRUE(dialogs().asked()[1].text.startsWith(QStringLiteral("Terrain File Load Error.")));
  EXPECT_EQ(dialogs().asked()[1].caption, QStringLiteral("Warning"));
  QString unit = temp.file("Cut.ust");
  // The unit loader reports a damaged file as 0, where the terrain open above gives -1; callers
  // cannot treat the two results alike.
  EXPECT_EQ(LoadSymbolSetFile(unit, 2), 0);

  EXPECT_EQ(MapSymbolSetFile, temp.file("Good.tst"));
  EXPECT_EQ(TerrainSymbolSets[0].Path, temp.file("Good.tst"));
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
  // Level index 1 is the one whose sheet was unreadable in the refused set, so it would be the
  // first to show a half-finished replacement.
  EXPECT_FALSE(TerrainSymbolSets[0].LevelImages[1].Sheet.isNull());
  EXPECT_EQ(HexPitchX, pitches);
  EXPECT_EQ(UnitSymbolSets.size(), 1u);
  // The open set has every sheet: the refused set's missing one does not take its grid away.
  EXPECT_EQ(NoGridOverlay, 0);
}

// A terrain or card set whose sheet is cut short past its header is refused with a box naming
// the sheet; the sets in use stay as they were.
TEST_F(SymbolSetOpening, ASetWithASheetCutShortIsRefusedNamingTheSheet) {
  SaveTerrainSet(temp.file("Good.tst"));
  SaveUnitSet(temp.file("Cards.ust"), 2);
  ResetSymbolGlobals();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Good.tst"), false, false), 1);
  dialogs().answerOpen(temp.file("Cards.ust"));
  ASSERT_EQ(ChooseAndAddUnitSet(3), 1);
  // Kept before the failed opens, so that the loaded sheets can be compared pixel by pixel
  // afterwards.
  const QImage terrainSheet = TerrainSymbolSets[0].LevelImages[1].Sheet;
  const QImage cardSheet = UnitSymbolSets[0].LevelImages[0].Sheet;

  // The writers differ in the case of sheet names ("-T1.bmp", "-u1.BMP"), so the real name is
  // looked up first; a plain copy would fail on a case-sensitive file system.
  for (const char* name : {"Good-t1.BMP", "Good-t2.BMP", "Good-t3.BMP"})
    QFile::copy(FindPathNoCase(temp.file(name)), temp.file(QString::fromLatin1(name).replace("Good", "Cut")));
  QFile::copy(temp.file("Good.tst"), temp.file("Cut.tst"));
  const QByteArray terrainBytes = ReadAllBytes(temp.file("Cut-t2.BMP"));
  // Half the file keeps the header intact, so the picture's size can still be read and only the
  // pixel data is short.
  WriteAllBytes(temp.file("Cut-t2.BMP"), terrainBytes.left(terrainBytes.size() / 2));
  QFile::copy(temp.file("Cards.ust"), temp.file("CutCards.ust"));
  const QByteArray cardBytes = ReadAllBytes(FindPathNoCase(temp.file("Cards-u1.BMP")));
  // The smallest possible cut: a single missing byte at the end is enough for the set to be
  // refused.
  WriteAllBytes(temp.file("CutCards-u1.BMP"), cardBytes.left(cardBytes.size() - 1));
  QFile::copy(FindPathNoCase(temp.file("Cards-u2.BMP")), temp.file("CutCards-u2.BMP"));

  // The order follows the two calls below: the terrain box, then the choice in the open dialog,
  // then the card set's box.
  dialogs().expectSystemBox().answerOpen(temp.file("CutCards.ust")).expectSystemBox();
  EXPECT_EQ(OpenMapSymbolSets(temp.file("Cut.tst"), false, false), -1);
  EXPECT_EQ(ChooseAndAddUnitSet(3), 0);
  const auto& asked = dialogs().asked();
  // Counted over the whole test: 0 is the dialog that chose Cards.ust, 1 the terrain box, 2 the
  // dialog that chose CutCards.ust, 3 the card box.
  ASSERT_EQ(asked.size(), 4u);  // the card set's open dialog, then its box
  EXPECT_EQ(asked[1].text, QStringLiteral("Terrain File Load Error.\n\r") +
                               QStringLiteral("Error: Could not read symbol sheet: ") + temp.file("Cut-t2.BMP"));
  EXPECT_EQ(asked[3].text, QStringLiteral("Unit File Load Error.\n\r") +
                               QStringLiteral("Error: Could not read symbol sheet: ") + temp.file("CutCards-u1.BMP"));

  EXPECT_EQ(MapSymbolSetFile, temp.file("Good.tst"));
  EXPECT_EQ(TerrainSymbolSets[0].Path, temp.file("Good.tst"));
  EXPECT_EQ(TerrainSymbolSets[0].LevelImages[1].Sheet, terrainSheet);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].Path, temp.file("Cards.ust"));
  EXPECT_EQ(UnitSymbolSets[0].LevelImages[0].Sheet, cardSheet);
}

// A missing sheet is treated differently from an unreadable one: the set opens without a box, and
// the level that lacks its sheet is blank while the others keep their pictures.
TEST_F(SymbolSetOpening, SetsMissingALevelSheetOpenWithThatLevelEmpty) {
  SaveTerrainSet(temp.file("Woods.tst"));
  SaveUnitSet(temp.file("Woods.ust"), 2);
  // Taken from memory while the set just saved is still loaded; arguments are symbol 1, level
  // index 2, the level whose sheet is left in place.
  const QImage woods3 = CellPicture(TerrainSymbolSets[0], 1, 2);
  ResetSymbolGlobals();
  // The removals are asserted, since with the sheets still there the test would not exercise the
  // missing-sheet case at all.
  ASSERT_TRUE(QFile::remove(FindPathNoCase(temp.file("Woods-t2.BMP"))));
  ASSERT_TRUE(QFile::remove(FindPathNoCase(temp.file("Woods-u1.BMP"))));

  ASSERT_EQ(OpenMapSymbolSets(temp.file("Woods.tst"), true, false), 1);
  EXPECT_TRUE(dialogs().asked().empty());
  EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
  const symbol_data& terrain = TerrainSymbolSets[0];
  // What a blank cell looks like on the second level: 40 by 40 pixels, filled with black, which
  // the sheets use for transparent.
  QImage transparent(40, 40, SheetFormat);
  transparent.fill(qRgb(0, 0, 0));
  EXPECT_EQ(CellPicture(terrain, 1, 1), transparent);
  EXPECT_EQ(CellPicture(terrain, 1, 2), woods3);
  EXPECT_EQ(HexPitchX, (DynamicArray<int>{16, 32, 64}));
  EXPECT_EQ(NoGridOverlay, 1);  // the grid stamp is off while a level is empty
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Woods.ust"));
  EXPECT_EQ(CellPicture(UnitSymbolSets[0], 1, 0).pixel(4, 4), qRgb(0, 0, 0));
}

// Opening, converting and creating a terrain set must each drop the links of the set before it.
// Links left over would refer to symbols of another set and could be saved under its file name.
TEST_F(SymbolSetOpening, ATerrainSetWithoutALinkFileStartsWithNoLinks) {
  SaveTerrainSet(temp.file("Plain.tst"));
  ASSERT_TRUE(WriteLegacySetFiles(temp.file("Old"), LegacySetFixture(254, 301)));
  struct Case {
    const char* what;
    std::function<int()> open;
  };
  // The first two capture `this` to reach the fixture's temporary folder. The last returns 1
  // itself, so that all three can be checked in the same way.
  const Case cases[] = {
      {"opened", [this] { return OpenMapSymbolSets(temp.file("Plain.tst"), false, false); }},
      {"converted", [this] { return ConvertLegacySymbolSet(temp.file("Old.set"), false, false); }},
      {"created", [this] {
         CreateTerrainSet(temp.file("New.tst"), 1, {20, 40});
         return 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Planted again for each case, because the case before has cleared them; without this the
    // later cases would prove nothing.
    LineSymLinks = {{1, 32000}, {2, 5}};
    LineSymLinkFile = temp.file("Other.qcx");
    ASSERT_EQ(c.open(), 1);
    EXPECT_TRUE(LineSymLinks.empty());
    EXPECT_TRUE(LineSymLinkFile.isEmpty());
  }
}

TEST_F(SymbolSetOpening, SetFileMissingEverywhereFailsQuietly) {
  EXPECT_EQ(OpenMapSymbolSets(temp.file("Nowhere.tst"), false, false), 0);
  EXPECT_TRUE(TerrainSymbolSets.empty());
}

// Loaded unit sets are matched by file name, not by folder: a second Army.ust from elsewhere
// replaces the first in slot 0 instead of becoming a third set. The pieces that refer to slot
// numbers therefore stay valid.
TEST_F(SymbolSetOpening, UnitSetOfTheSameFileNameReloadsIntoItsSlotKeepingItsKind) {
  QDir().mkpath(temp.file("other"));
  SaveUnitSet(temp.file("Army.ust"), 2);
  SaveUnitSet(temp.file("Navy.ust"), 1);
  SaveUnitSet(temp.file("other/Army.ust"), 4);
  ResetSymbolGlobals();
  for (const char* name : {"Army.ust", "Navy.ust"}) {
    QString path = temp.file(name);
    ASSERT_EQ(LoadSymbolSetFile(path, 2), 1);
  }
  // Changed in memory only, so the 3 found after the reload can come only from the slot, not from
  // the file.
  UnitSymbolSets[0].UnitSetKind = 3;
  QString moved = temp.file("other/Army.ust");
  int slot = -1;
  ASSERT_EQ(LoadSymbolSetFile(moved, 2, slot), 1);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(UnitSymbolSets.size(), 2u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
  // Four symbols is the count in other/Army.ust; the first Army.ust had two. The contents are new
  // although slot and kind stay.
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 4u);
}

// With the second argument true, opening a terrain set also loads the unit set of the same base
// name beside it.
TEST_F(SymbolSetOpening, TerrainSetWithItsUnitSetOfTheSameName) {
  SaveTerrainSet(temp.file("Pair.tst"));
  SaveUnitSet(temp.file("Pair.ust"), 3);
  ResetSymbolGlobals();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Pair.tst"), true, false), 1);
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Pair.ust"));
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 3u);
}

TEST_F(SymbolSetOpening, ChosenUnitSetIsAddedWithTheAskedKind) {
  SaveUnitSet(temp.file("Cards.ust"), 2);
  ResetSymbolGlobals();
  dialogs().answerOpen(temp.file("Cards.ust"));
  EXPECT_EQ(ChooseAndAddUnitSet(3), 1);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
  // An empty answer stands for a cancelled dialog; neither this nor the ".bmp" name after it may
  // add a set.
  dialogs().answerOpen(std::nullopt);
  EXPECT_EQ(ChooseAndAddUnitSet(2), 0);
  dialogs().answerOpen(temp.file("Cards.bmp"));
  EXPECT_EQ(ChooseAndAddUnitSet(2), 0);
  EXPECT_EQ(UnitSymbolSets.size(), 1u);
  // The box says which kind of set it asks for; both take unit symbol set files.
  const auto& asked = dialogs().asked();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].file.title, "Open Card Symbol Set");
  EXPECT_EQ(asked[1].file.title, "Open Unit Symbol Set");
  for (const auto& box : asked) EXPECT_EQ(box.file.filter, OpenDialogRequest(9).filter);
}

// Pieces, players and CurrentUnitSet refer to unit sets by index, so removing slot 0 must lower
// each higher index by one: 2 becomes 1, 1 becomes 0. A reference to the removed set itself
// becomes -1. An index left as it was would show symbols of the wrong set or point past the end.
TEST_F(SymbolSetOpening, RemovingAUnitSetRenumbersWhatRefersToTheSetsAfterIt) {
  MakeUnitSet({10}, {10}, 1);
  MakeUnitSet({10}, {10}, 2);
  MakeUnitSet({10}, {10}, 3);
  UnitSymbolSets[2].Symbols[2].Name = QStringLiteral("third set");
  CurrentUnitSet = 2;
  Units.resize(3);
  Units[0].symbolSet = 0; Units[0].symbol = 0;
  // The shown and the hidden side hold separate set numbers, and both have to follow.
  Units[1].symbolSet = 2; Units[1].symbol = 2; Units[1].hiddenSymbolSet = 2; Units[1].hiddenSymbol = 1;
  Units[2].kind = 2; Units[2].symbolSet = 1; Units[2].symbol = 1;
  Players.resize(1);
  Players[0].hiddenSymbolSet = 2;
  Players[0].hiddenSymbol = 0;
  Players[0].stackSymbols = {1};
  Players[0].stackSymbolSets = {2};

  // The first set is in use by Units[0], yet the removal goes ahead; asking beforehand is left to
  // the caller.
  EXPECT_FALSE(IsSymbolUnused(2, 0));
  RemoveSymbolSet(2, 0);

  ASSERT_EQ(UnitSymbolSets.size(), 2u);
  EXPECT_EQ(UnitSymbolSets[1].Symbols[2].Name, QStringLiteral("third set"));
  EXPECT_EQ(Units[0].symbolSet, -1);
  EXPECT_EQ(Units[1].symbolSet, 1);
  EXPECT_EQ(Units[1].hiddenSymbolSet, 1);
  EXPECT_EQ(Units[2].symbolSet, 0);
  EXPECT_EQ(Players[0].hiddenSymbolSet, 1);
  EXPECT_EQ(Players[0].stackSymbolSets, (DynamicArray<int>{1}));
  EXPECT_EQ(CurrentUnitSet, 1);

  // Slot 1 is both the last and the current one, so CurrentUnitSet has to step back to 0 to stay
  // in range.
  RemoveSymbolSet(2, 1);  // the last one
  EXPECT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(CurrentUnitSet, 0);
  // This test made no terrain set, so the call has nothing to remove and must leave the empty list
  // alone.
  RemoveSymbolSet(1, 0);
  EXPECT_TRUE(TerrainSymbolSets.empty());
}

// A set taken out and put back into its slot is whole again, and whatever refers to the sets from
// that slot on (pieces, templates, players, the current set) follows it back up.
TEST_F(SymbolSetOpening, AUnitSetTakenOutAndPutBackIsInItsSlotWithWhatRefersToTheSetsAfterIt) {
  MakeUnitSet({10}, {10}, 1);
  MakeUnitSet({10}, {10}, 2);
  MakeUnitSet({10}, {10}, 3);
  // This name exists only in memory, so finding it later proves that the set itself was put back
  // and not read again from a file.
  UnitSymbolSets[1].Symbols[0].Name = QStringLiteral("not saved");
  CurrentUnitSet = 2;
  Units.resize(2);
  Units[0].kind = 4; Units[0].symbolSet = 2; Units[0].symbol = 1;
  Units[1].symbolSet = 0; Units[1].symbol = 0; Units[1].hiddenSymbolSet = 2; Units[1].hiddenSymbol = 0;
  Players.resize(1);
  Players[0].hiddenSymbolSet = 2;
  Players[0].stackSymbolSets = {0, 2};

  // Taking out slot 1 moves the references from 2 down to 1; putting it back has to move them up
  // to 2 again, while those to slot 0 stay put both times.
  symbol_data taken = TakeOutUnitSet(1);
  ASSERT_EQ(UnitSymbolSets.size(), 2u);
  EXPECT_EQ(Units[0].symbolSet, 1);
  EXPECT_EQ(CurrentUnitSet, 1);
  PutBackUnitSet(1, std::move(taken));

  ASSERT_EQ(UnitSymbolSets.size(), 3u);
  EXPECT_EQ(UnitSymbolSets[1].Symbols[0].Name, QStringLiteral("not saved"));
  EXPECT_FALSE(UnitSymbolSets[1].LevelImages.empty()) << "its sheets too";
  EXPECT_EQ(Units[0].symbolSet, 2);
  EXPECT_EQ(Units[1].symbolSet, 0);
  EXPECT_EQ(Units[1].hiddenSymbolSet, 2);
  EXPECT_EQ(Players[0].hiddenSymbolSet, 2);
  EXPECT_EQ(Players[0].stackSymbolSets, (DynamicArray<int>{0, 2}));
  EXPECT_EQ(CurrentUnitSet, 2);

  // Into the only slot there is, and nowhere beyond the end.
  while (!UnitSymbolSets.empty()) RemoveSymbolSet(2, 0);
  // The list is empty, so slot 1 lies beyond its end and the call adds nothing. Slot 0, equal to
  // the size, is accepted below.
  PutBackUnitSet(1, symbol_data{});
  EXPECT_TRUE(UnitSymbolSets.empty());
  // Slot 5 does not exist; taking it out still yields a set object, which can then be put into
  // slot 0.
  PutBackUnitSet(0, TakeOutUnitSet(5));
  EXPECT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(CurrentUnitSet, 0);
}

// Templates are drawn from their set too: they follow it down like the pieces made from them,
// so "Update Units" and flips hand the pieces the set they were made from.
TEST_F(SymbolSetOpening, RemovingAUnitSetRenumbersTheTemplatesOfTheSetsAfterIt) {
  MakeUnitSet({10}, {10}, 1);
  MakeUnitSet({10}, {10}, 2);
  Units.resize(2);
  // Kind 4 is the template and kind 1 the piece made from it. Both start on set 1, so both must
  // end on set 0 with the symbol number unchanged.
  Units[0].kind = 4; Units[0].symbolSet = 1; Units[0].symbol = 2;
  Units[1].kind = 1; Units[1].symbolSet = 1; Units[1].symbol = 2; Units[1].unitType = 0;
  ASSERT_TRUE(IsSymbolUnused(2, 0));
  RemoveSymbolSet(2, 0);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(Units[1].symbolSet, 0);
  EXPECT_EQ(Units[0].symbolSet, 0) << "the template's set, as its piece's";
  EXPECT_EQ(Units[0].symbol, 2);
}

// A unit set counts as used as soon as a player's hidden symbol comes from it, even with no pieces
// at all. The terrain set counts as used once a map with a symbol layer exists.
TEST_F(SymbolSetOpening, UnusedSetsAreThoseNoUnitOrPlayerShows) {
  MakeUnitSet({10}, {10}, 1);
  MakeUnitSet({10}, {10}, 1);
  EXPECT_TRUE(IsSymbolUnused(2, 1));
  Players.resize(1);
  Players[0].hiddenSymbolSet = 1;
  Players[0].hiddenSymbol = 0;
  EXPECT_FALSE(IsSymbolUnused(2, 1));
  EXPECT_TRUE(IsSymbolUnused(1, 0));
  MakeMapWithSymbolLayer(2, 2, {});
  EXPECT_FALSE(IsSymbolUnused(1, 0));
}

// Pins the file layout byte for byte: a version, a count, then three numbers per symbol, each four
// bytes with the high byte first. Three symbols give 4 + 4 + 3 * 12 = 44 bytes, with -1 written as
// FF FF FF FF.
TEST_F(SymbolSetOpening, RotationTwinTableBytes) {
  MapSymbolSetFile = temp.file("Twins.tst");
  AltSymbols = {{-1, -1, -1}, {2, 0, -1}, {-1, -1, -1}};
  ASSERT_EQ(SaveAltSymbolList(), 1);
  EXPECT_EQ(ReadAllBytes(temp.file("Twins.alt")),
            Hex("00 00 01 2C 00 00 00 03"
                " FF FF FF FF FF FF FF FF FF FF FF FF"
                " 00 00 00 02 00 00 00 00 FF FF FF FF"
                " FF FF FF FF FF FF FF FF FF FF FF FF"));
  // An empty table is still written, as version and a count of zero, so that the rows of the
  // earlier save do not remain in the file.
  AltSymbols.clear();
  ASSERT_EQ(SaveAltSymbolList(), 1);
  EXPECT_EQ(ReadAllBytes(temp.file("Twins.alt")), Hex("00 00 01 2C 00 00 00 00"));

  // With no terrain set there is no name to derive the file from, so both saving and loading
  // return -1.
  MapSymbolSetFile.clear();
  EXPECT_EQ(SaveAltSymbolList(), -1);
  EXPECT_EQ(LoadAltSymbolList(), -1);
  EXPECT_TRUE(AltSymbols.empty());
}

TEST_F(SymbolSetOpening, RotationTwinTableReadsBesideTheSetOnlyWhenWhole) {
  MapSymbolSetFile = temp.file("sets/Twins.tst");
  QDir().mkpath(temp.file("sets"));
  // One symbol with the twins 1, 2 and 3: 20 bytes in all. The damaged files below are made from
  // it by cutting, lengthening or changing the count.
  const QByteArray whole = Hex("00 00 01 2C 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 03");
  WriteAllBytes(temp.file("sets/Twins.alt"), whole);
  ASSERT_EQ(LoadAltSymbolList(), 1);
  ASSERT_EQ(AltSymbols.size(), 1u);
  EXPECT_EQ(AltSymbols[0].FlippedMirrored, 3);
  EXPECT_EQ(AltSymbolsFile, temp.file("sets/Twins.alt"));

  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"empty", QByteArray()},
      {"version only", whole.left(4)},
      {"absurd count", Hex("00 00 01 2C 7F FF FF FF") + whole.mid(8)},
      {"negative count", Hex("00 00 01 2C FF FF FF FF") + whole.mid(8)},
      {"cut in a triple", whole.left(whole.size() - 1)},
      {"bytes after the last triple", whole + Hex("00")},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    WriteAllBytes(temp.file("sets/Twins.alt"), c.bytes);
    // A separate dialog script for each case, so the count of boxes below starts from zero every
    // time.
    TestDialogs local;
    local.expectSystemBox();
    // The table and its file name must survive a failed read, which means nothing is stored until
    // the whole file has been checked.
    EXPECT_EQ(LoadAltSymbolList(), -1);
    ASSERT_EQ(AltSymbols.size(), 1u);
    EXPECT_EQ(AltSymbols[0].FlippedMirrored, 3);
    EXPECT_EQ(AltSymbolsFile, temp.file("sets/Twins.alt"));
    ASSERT_EQ(local.asked().size(), 1u);
    EXPECT_TRUE(local.asked()[0].text.endsWith(temp.file("sets/Twins.alt")));
  }

  // A set without a twin file also gives -1, but here the table and its name are emptied: the old
  // twins belong to another set. Only a damaged file keeps what was loaded.
  MapSymbolSetFile = temp.file("sets/None.tst");
  EXPECT_EQ(LoadAltSymbolList(), -1);
  EXPECT_TRUE(AltSymbols.empty());
  EXPECT_TRUE(AltSymbolsFile.isEmpty());
}

// A brand-new set keeps no backups of its own new sheets. Made again over an earlier set of its
// file name, the earlier set's sheets are what its ".bak" files keep.
TEST_F(SymbolSetOpening, ANewSetKeepsBackupsOnlyOfTheSheetsOfTheSetItReplaces) {
  const auto backups = [] {
    return QDir(SymbolSetsFolder).entryList({"*.bak"}, QDir::Files, QDir::Name);
  };
  const std::pair<const char*, std::function<void()>> makers[] = {
      {"terrain", [] { CreateTerrainSet(QString(), 1, {20, 40}); }},
      {"unit", [] { CreateUnitSet({30, 60}, {20, 40}); }},
  };
  for (const auto& [kind, make] : makers) {
    // Each maker starts without the folder, so no backup or sheet of the maker before it can be
    // counted.
    QDir(SymbolSetsFolder).removeRecursively();
    ResetSymbolGlobals();
    make();
    EXPECT_EQ(backups(), QStringList()) << kind;

    // The set as saved with a change: its sheets on disk are the ones the next set replaces.
    const bool terrain = std::string(kind) == "terrain";
    symbol_data& set = terrain ? TerrainSymbolSets[0] : UnitSymbolSets[CurrentUnitSet];
    // Makes the saved sheet differ from a freshly made one; otherwise the backup and the new sheet
    // would have the same bytes and could not be told apart.
    set.LevelImages[0].Sheet.setPixel(3, 3, qRgb(200, 10, 10));
    const QString file = terrain ? MapSymbolSetFile : UnitSymbolSetFile;
    ASSERT_EQ(WriteSymbolSetFile(file, terrain ? 1 : 2, -1, true), 1) << kind;
    // Sheet numbers in file names start at 1, so this is the file of LevelImages[0].
    const QString sheet = FindPathNoCase(SheetFileName(file, terrain ? 1 : 2, 1));
    const QByteArray changed = ReadAllBytes(sheet);
    ResetSymbolGlobals();
    make();
    // The save above may have made a backup of its own, holding the unchanged sheet; making the
    // set again must replace it with the sheet that was on disk last.
    EXPECT_EQ(ReadAllBytes(ChangeFileExt(sheet, ".bak")), changed) << kind;
    EXPECT_NE(ReadAllBytes(sheet), changed) << kind;
  }
}

TEST_F(SymbolSetOpening, NewTerrainSetStartsWithGridAndIsSaved) {
  // The sizes are given out of order on purpose: the set sorts its levels from small to large, as
  // the right edges 19, 39 and 79 show. An empty name becomes "NewSet.tst" in the sets folder.
  CreateTerrainSet(QString(), 1, {80, 20, 40});
  EXPECT_EQ(MapSymbolSetFile, SymbolSetsFolder + "NewSet.tst");
  const symbol_data& set = TerrainSymbolSets[0];
  EXPECT_EQ(set.LevelCount, 3);
  EXPECT_EQ(set.HexFlag, 1);
  ASSERT_EQ(set.Symbols.size(), 1u);
  EXPECT_EQ(set.Symbols[0].Name, QStringLiteral("Grid"));
  // Right and Bottom are the last pixel inside the cell, so each is the cell size less one.
  EXPECT_EQ(set.Symbols[0].Right, (DynamicArray<int>{19, 39, 79}));
  EXPECT_EQ(set.Symbols[0].Bottom, (DynamicArray<int>{19, 39, 79}));
  const QImage& sheet = set.LevelImages[2].Sheet;
  // The mask drops the alpha byte, leaving only the colour to compare.
  EXPECT_EQ(sheet.pixel(40, 40) & 0xFFFFFF, 0xFFFFFFu);  // inside the hex: white
  EXPECT_EQ(sheet.pixel(0, 0) & 0xFFFFFF, 0u);           // outside: black
  EXPECT_EQ(GridOverlayImages.size(), 3u);
  // One sheet file per level, whatever the case each writer used.
  const QStringList files =
      QDir(SymbolSetsFolder).entryList({"*.bmp", "*.tst"}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"NewSet-T1.bmp", "NewSet-T2.bmp", "NewSet-T3.bmp", "NewSet.tst"}));

  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(MapSymbolSetFile, 1, read), 1);
  EXPECT_EQ(read.SavedOrder, (DynamicArray<int>{0}));

  // A bare file name is placed in the sets folder. Shape 3 leaves HexFlag at 0 and the middle of
  // the cell black, unlike the white hex above.
  CreateTerrainSet(QStringLiteral("Plain.tst"), 3, {30});
  EXPECT_EQ(MapSymbolSetFile, SymbolSetsFolder + "Plain.tst");
  EXPECT_EQ(TerrainSymbolSets[0].HexFlag, 0);
  EXPECT_EQ(TerrainSymbolSets[0].LevelImages[0].Sheet.pixel(15, 15) & 0xFFFFFF, 0u);
}

TEST_F(SymbolSetOpening, NewUnitSetStartsWithBlankAndIsSaved) {
  // Occupies slot 0, so the new set must be appended as slot 1 and made current without replacing
  // this one.
  MakeUnitSet({10}, {10}, 1);
  CreateUnitSet({30, 60}, {20, 40});
  EXPECT_EQ(CurrentUnitSet, 1);
  const symbol_data& set = UnitSymbolSets[1];
  EXPECT_EQ(set.Symbols[0].Name, QStringLiteral("Blank"));
  EXPECT_EQ(set.Symbols[0].Right, (DynamicArray<int>{29, 59}));
  EXPECT_EQ(set.Symbols[0].Bottom, (DynamicArray<int>{19, 39}));
  EXPECT_EQ(UnitSymbolSetFile, SymbolSetsFolder + "NewSet.ust");
  EXPECT_TRUE(QFile::exists(SymbolSetsFolder + "NewSet-U1.bmp"));
  EXPECT_TRUE(QFile::exists(SymbolSetsFolder + "NewSet-U2.bmp"));
  EXPECT_FALSE(QFile::exists(SymbolSetsFolder + "NewSet-u1.BMP"));
  // The new set opens like any other.
  ResetSymbolGlobals();
  QString path = SymbolSetsFolder + "NewSet.ust";
  ASSERT_EQ(LoadSymbolSetFile(path, 2), 1);
  // The second level holds a single symbol, so its sheet is exactly one cell: 60 wide and 40 high.
  EXPECT_EQ(UnitSymbolSets[0].LevelImages[1].Sheet.size(), QSize(60, 40));
}

// A new set is only made when its reader would open it again: levels beyond the zoom-level
// limit or a cell larger than a cell may be make nothing, after one box, and the loaded sets and
// their files stay as they were.
TEST_F(SymbolSetOpening, NewSetsBeyondWhatTheReaderOpensAreNotMade) {
  // One level beyond the limit: 33 where the message below allows 32.
  const DynamicArray<int> tooMany(MaxMapLevels + 1, 40);
  const struct {
    const char* what;
    bool terrain;
    DynamicArray<int> widths, heights;
    const char* told;
  } refused[] = {
      {"terrain, a cell too large", true, {40, MaxSymbolCellSize + 1}, {}, "a level has 641"},
      {"terrain, a level too many", true, tooMany, {}, "at most 32 zoom levels"},
      {"units, a cell too wide", false, {MaxSymbolCellSize + 1}, {20}, "a level has 641"},
      {"units, a cell too high", false, {20, 30}, {20, MaxSymbolCellSize + 1}, "a level has 641"},
      {"units, a level too many", false, tooMany, tooMany, "at most 32 zoom levels"},
  };
  // Sets with known symbol counts, two and one, so that a refused creation which cleared or
  // replaced them would be noticed.
  MakeTerrainSet(1, {10}, 2);
  MakeUnitSet({10}, {10}, 1);
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const size_t asked = dialogs().asked().size();
    dialogs().expectSystemBox();
    const bool made = c.terrain ? CreateTerrainSet(QStringLiteral("Big.tst"), 1, c.widths)
                                : CreateUnitSet(c.widths, c.heights);
    EXPECT_FALSE(made);
    ASSERT_EQ(dialogs().asked().size(), asked + 1);
    EXPECT_TRUE(dialogs().asked().back().text.contains(QLatin1String(c.told)))
        << dialogs().asked().back().text.toStdString();
    ASSERT_EQ(TerrainSymbolSets.size(), 1u);
    EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 2u);
    EXPECT_EQ(UnitSymbolSets.size(), 1u);
    // No file at all may be left, so the limits have to be checked before anything is written.
    EXPECT_TRUE(QDir(SymbolSetsFolder).entryList(QDir::Files).isEmpty());
  }
  // The most a set may hold is made.
  EXPECT_TRUE(CreateUnitSet({MaxSymbolCellSize}, {MaxSymbolCellSize}));
  // Exactly at the level limit, with small cells of 8 pixels to keep the sheets small.
  EXPECT_TRUE(CreateTerrainSet(QStringLiteral("Most.tst"), 3, DynamicArray<int>(MaxMapLevels, 8)));
  EXPECT_EQ(TerrainSymbolSets[0].LevelCount, MaxMapLevels);
}

TEST_F(SymbolSetOpening, LineDefinitionFileExportAndItsLimits) {
  LineDefinitions = {LineDef("Road", 1)};
  // Without a terrain set path there is no file to name: the result is -1, and no answer is queued
  // because no box appears.
  EXPECT_EQ(ExportLineDefinitionsToSet(), -1);  // no terrain set: nothing shown
  MapSymbolSetFile = temp.file("L.tst");
  dialogs().answerStandard(StandardButton::Ok).answerStandard(StandardButton::Ok);
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  LineDefinitions = {LineDef("Rail", 2)};
  // The second export replaces the file instead of adding to it, which is why a single definition,
  // "Rail", is read back below.
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  EXPECT_TRUE(dialogs().asked().back().text.startsWith(QStringLiteral("Line Definitions saved to ")));
  const QByteArray bytes = ReadAllBytes(temp.file("L.ldf"));
  EXPECT_EQ(bytes.left(4), Hex("00 00 00 64"));

  LineDefinitions.clear();
  EXPECT_EQ(LoadSetLineDefinitions(3), 1);
  ASSERT_EQ(LineDefinitions.size(), 1u);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Rail"));

  // A first value other than 100 is read all the same.
  QByteArray other = bytes;
  // Byte 3 is the low byte of the first value, so this turns 100 into 7 and leaves the rest of the
  // file alone.
  other[3] = 7;
  WriteAllBytes(temp.file("L.ldf"), other);
  LineDefinitions.clear();
  EXPECT_EQ(LoadSetLineDefinitions(3), 1);
  EXPECT_EQ(LineDefinitions.size(), 1u);

  QFile::remove(temp.file("L.ldf"));
  // 0 means the set has no definition file, while -1 below means there is no set to look beside.
  EXPECT_EQ(LoadSetLineDefinitions(3), 0);
  MapSymbolSetFile.clear();
  EXPECT_EQ(LoadSetLineDefinitions(3), -1);
}

TEST_F(SymbolSetOpening, DamagedLineDefinitionFileKeepsTheDefinitionsAndSaysSo) {
  MapSymbolSetFile = temp.file("L.tst");
  LineDefinitions = {LineDef("Rail", 2), LineDef("Canal", 3)};
  dialogs().answerStandard(StandardButton::Ok);
  ASSERT_EQ(ExportLineDefinitionsToSet(), 1);
  const QByteArray whole = ReadAllBytes(temp.file("L.ldf"));
  QByteArray hugeCount = whole;
  // Overwrites the four bytes of the definition count with 16,777,215, far more than the file can
  // hold.
  hugeCount.replace(12, 4, Hex("00 FF FF FF"));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"version only", whole.left(4)},
      {"end byte missing", whole.left(whole.size() - 1)},
      {"cut in a definition", whole.left(30)},
      {"count beyond the file", hugeCount},
      {"bytes after the block", whole + Hex("00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllBytes(temp.file("L.ldf"), c.bytes);
    LineDefinitions = {LineDef("Road", 1)};
    // Names a file other than L.ldf, so a reader that changed the name before checking the
    // contents would be caught.
    LineDefFile = temp.file("Earlier.ldf");
    TestDialogs local;
    local.answerStandard(StandardButton::Ok);
    // -1 tells a damaged file from a missing one, which gives 0 and needs no box.
    EXPECT_EQ(LoadSetLineDefinitions(3), -1);
    ASSERT_EQ(LineDefinitions.size(), 1u);
    EXPECT_EQ(LineDefinitions[0].Name, QByteArray("Road"));
    // The definitions kept still name the file they came from.
    EXPECT_EQ(LineDefFile, temp.file("Earlier.ldf"));
    ASSERT_EQ(local.asked().size(), 1u);
    EXPECT_TRUE(local.asked()[0].text.contains(QStringLiteral("damaged")));
  }
  // The untouched bytes under the same name load and replace both definitions and file name, so
  // the refusals above came from the damage alone.
  WriteAllBytes(temp.file("L.ldf"), whole);
  EXPECT_EQ(LoadSetLineDefinitions(3), 1);
  EXPECT_EQ(LineDefinitions.size(), 2u);
  EXPECT_EQ(LineDefFile, temp.file("L.ldf"));
}
