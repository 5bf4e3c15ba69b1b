// The symbol editor's "QOR 2 Set": a previous-version collection chosen through the file dialog
// is converted and opened in the editor.
#include "Edition.h"
#include "LegacyFileBytes.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "SymbolEditorFixture.h"
#include "SymbolEditorState.h"
#include "SymbolSetModel.h"
#include "ui_TDsnPnl_Symbols.h"

#include <QFileInfo>
#include <QImage>

namespace {
class LegacySetCommandTest : public SymbolEditorTest {
 protected:
  // Woods.set of the previous version (two terrain symbols, one unit) with its six sheets.
  QString WriteOldSet(const char* name = "Woods") {
    const QString base = temp.file(QString::fromLatin1(name));
    // EXPECT is used because ASSERT may only return from a function without a result. The writer
    // gets the path without its extension, as it makes several files from that one base name.
    EXPECT_TRUE(WriteLegacySetFiles(base, LegacySetFixture(254, 301)));
    return base + QStringLiteral(".set");
  }
};
}  // namespace

TEST_F(LegacySetCommandTest, TheChosenSetIsConvertedAndTheEditorStaysOnTheUnitSet) {
  UnitSet({10}, 3);
  Open(2);
  const QString path = WriteOldSet();
  ASSERT_TRUE(ui().SE_LoadQOR2Set->isEnabled());
  // The answer is queued before the command runs, since the file dialog opens inside trigger().
  dialogs->answerOpen(path);
  ui().SE_LoadQOR2Set->trigger();

  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked()[0].kind, ScriptedDialogs::Kind::Open);
  EXPECT_EQ(dialogs->asked()[0].file.defaultExtension, QStringLiteral(".set"));
  EXPECT_TRUE(dialogs->asked()[0].file.filter.contains(QStringLiteral("*.set")));
  // The old unit set was dropped; the converted collection is loaded, the editor on its units.
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].Name, QStringLiteral("Tank"));
  // The collection also brought terrain symbols, though the editor was on units: both kinds are
  // loaded, and only the edited kind decides what the editor shows.
  ASSERT_NE(SymbolSetFor(1, -1), nullptr);
  EXPECT_EQ(SymbolSetFor(1, -1)->Symbols.size(), 2u);
  EXPECT_EQ(SymEdSetKind, 2);
  EXPECT_EQ(DesignMode, 1002);
  EXPECT_EQ(SymEdSymbol, 0);
  EXPECT_EQ(ui().SymGrid->rowCount(), 1);
  EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Woods.ust"));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.tst")));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.ust")));
  // The old files stay where they were.
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods-u1.BMP")));
}

// Starting on terrain gives kind 1 and mode 1001, where the unit case gives 2 and 1002. The row
// count of 2 matches the two converted symbols, so the four old ones are gone.
TEST_F(LegacySetCommandTest, FromTheTerrainSetTheEditorReopensOnTheConvertedTerrainSet) {
  TerrainSet(3, {10}, 4);
  Open(1);
  dialogs->answerOpen(WriteOldSet());
  editor->SE_LoadQOR2SetClick();
  EXPECT_EQ(SymEdSetKind, 1);
  EXPECT_EQ(DesignMode, 1001);
  EXPECT_EQ(SymbolSetFor(1, -1)->Symbols.size(), 2u);
  EXPECT_EQ(ui().SymGrid->rowCount(), 2);
  EXPECT_EQ(SymEdLevel, 2);  // the last of the three levels
}

TEST_F(LegacySetCommandTest, ACollectionWithoutTheEditedKindOpensTheKindItHas) {
  TerrainSet(3, {10}, 4);
  Open(1);
  // Only a unit symbol: the terrain kind header holds no symbols.
  LegacyBytes units;
  // Each call appends to the bytes, so the order of the calls is the layout of the file. Moving
  // one would shift all that the converter reads after it.
  units.byte(254).byte(2).byte(1).byte(0).byte(3).b250(301);
  units.b250(0);
  for (int k = 0; k < 6; ++k) units.be32(k);
  units.b250(0);
  units.b250(1);
  for (int k = 0; k < 6; ++k) units.be32(k);
  units.b250(0);
  units.b250(0);
  for (int k = 0; k < 6; ++k) units.be32(k);
  units.text("Tank").b250(1);
  for (int level = 0; level < 3; ++level) {
    // The cell's corners are inclusive, so a cell of size s ends at s - 1. One rectangle is
    // written for each of the three levels.
    const int s = LegacySetCellSize[level];
    units.be32(0).be32(0).be32(s - 1).be32(s - 1);
  }
  units.b250(0).b250(0);
  units.be32(0).be32(64000).be32(1).be32(0).be32(64000);
  const QString path = WriteOldSet("Army");
  // Overwrites the .set file that WriteOldSet made but keeps the sheet pictures beside it, which
  // the converter still needs.
  ASSERT_TRUE(units.save(path));
  dialogs->answerOpen(path);
  editor->SE_LoadQOR2SetClick();
  // A kind without symbols yields neither a loaded set, a file name nor a .tst file, so the editor
  // has to switch from terrain to units.
  EXPECT_EQ(SymbolSetFor(1, -1), nullptr);
  EXPECT_TRUE(MapSymbolSetFile.isEmpty());
  EXPECT_EQ(SymEdSetKind, 2);
  EXPECT_EQ(DesignMode, 1002);
  EXPECT_EQ(ui().SymGrid->rowCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(temp.file("Army.tst")));
}

TEST_F(LegacySetCommandTest, CancelChangesNothingAndARefusedFileLeavesNoSetToEdit) {
  UnitSet({10}, 3);
  Open(2);
  // An empty answer stands for a cancelled dialog; the three symbols and the selection must
  // survive it.
  dialogs->answerOpen(std::nullopt);
  editor->SE_LoadQOR2SetClick();
  EXPECT_EQ(SymbolSetFor(2, -1)->Symbols.size(), 3u);
  EXPECT_EQ(SymEdSymbol, 0);

  const QString path = WriteOldSet();
  LegacyBytes cut;
  // The first 40 bytes keep the start of a valid file, so reading begins and then runs out of
  // data.
  cut.data = LegacySetFixture(254, 301).data.left(40);
  ASSERT_TRUE(cut.save(path));
  dialogs->answerOpen(path).expectSystemBox();
  editor->SE_LoadQOR2SetClick();
  EXPECT_EQ(dialogs->asked().back().caption, QStringLiteral("File Error"));
  // The old unit set is already dropped when the conversion fails, so the editor must cope with no
  // set: symbol -1 and a disabled grid.
  EXPECT_EQ(SymbolSetFor(2, -1), nullptr);
  EXPECT_EQ(SymEdSymbol, -1);
  EXPECT_FALSE(ui().SymGrid->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(temp.file("Woods.tst")));
}

TEST_F(LegacySetCommandTest, WithAMapLoadedOrInEditionTwoTheCommandIsNotOffered) {
  UnitSet({10}, 2);
  MapData.Loaded = true;
  Open(2);
  EXPECT_FALSE(ui().SE_LoadQOR2Set->isEnabled());
  // The editor is closed and the map flag cleared before the second half, so that the hidden
  // command can only be due to the edition.
  editor.reset();
  MapData.Loaded = false;
  Edition = 2;
  Open(2);
  EXPECT_FALSE(ui().SE_LoadQOR2Set->isVisible());
}
