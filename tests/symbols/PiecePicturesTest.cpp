/*
 * Checks the pictures drawn for single symbols, cards, force pools and units. The tests fill the
 * global symbol sets, units, pools and players, call a drawing function that hands its result back
 * through a QImage argument, and compare that with the symbol's own cell or with single pixels.
 * Colours passed in are TColor values with red in the lowest byte, while QImage pixels have red in
 * the highest of the three, so 0x0000FF going in is read back as 0xFF0000.
 */
#include "PiecePictures.h"
#include "SheetPixels.h"
#include "SymbolTestSets.h"

#include <QDir>

namespace {
// A card set (two symbols: the back and a face) and three cards in pool 0.
void MakeCards() {
  // Widths come first, then heights: the cells are 8 x 10 and 16 x 20. Pool 1 gets no cards and
  // serves as the empty container.
  MakeUnitSet({8, 16}, {10, 20}, 2);
  GameVals.forcePools.resize(2);
  Units.resize(3);
  for (int i = 0; i < 3; ++i) {
    Units[i].kind = 2;
    Units[i].symbolSet = 0;
    Units[i].symbol = 1;
    Units[i].pool = 0;
  }
}
}  // namespace

using PiecePictures = SymbolTest;

TEST_F(PiecePictures, SymbolCopyIsTheWholeCellAtTheAskedLevel) {
  symbol_data& set = MakeUnitSet({8, 16}, {10, 20}, 3);
  QImage copy;
  // The arguments are the kind of set (2 for units, 1 for terrain), the set, the symbol and the
  // size level. A set of -1 is answered from the first set, as the next calls show.
  CopySymbolBitmap(2, 0, 1, 0, copy);
  EXPECT_EQ(copy, CellPicture(set, 1, 0));
  CopySymbolBitmap(2, -1, 2, 99, copy);  // out of range: the last level
  EXPECT_EQ(copy, CellPicture(set, 2, 1));

  symbol_data& terrain = MakeTerrainSet(3, {12}, 2);
  CopySymbolBitmap(1, -1, 1, 0, copy);
  EXPECT_EQ(copy, CellPicture(terrain, 1, 0));
}

TEST_F(PiecePictures, MissingSymbolGivesABlackSquare) {
  MakeUnitSet({8}, {10}, 1);
  // The set holds only symbol 0, so these are one below the range, the first one past it and one
  // far beyond.
  for (int symbol : {-1, 1, 500}) {
    QImage copy;
    CopySymbolBitmap(2, 0, symbol, 0, copy);
    ASSERT_EQ(copy.size(), QSize(60, 60)) << symbol;
    EXPECT_EQ(copy.pixel(30, 30) & 0xFFFFFF, 0u);
  }
}

TEST_F(PiecePictures, CardsShowFaceBackOrTheirContainersBack) {
  MakeCards();
  const symbol_data& set = UnitSymbolSets[0];
  QImage face, back, fromContainer;
  // A width and height of -1 leave the card at its largest cell size, here 16 x 20.
  DrawCardImage(0, -1, false, -1, -1, face);
  EXPECT_EQ(face, CellPicture(set, 1, 1));
  DrawCardImage(0, -1, true, -1, -1, back);
  EXPECT_EQ(back, CellPicture(set, 0, 1));
  // Without a card, the pool decides: its cards supply the back. 32 x 40 is exactly twice the
  // cell, so scaling down by half gives the original pixels back.
  DrawCardImage(-1, 0, false, 32, 40, fromContainer);
  EXPECT_EQ(fromContainer.size(), QSize(32, 40));
  EXPECT_EQ(fromContainer.scaled(16, 20), CellPicture(set, 0, 1));

  // An empty container falls back to the card back picture of the program.
  QDir().mkpath(temp.file("sys images"));
  NewSheetImage(5, 7, 0x00FF00).save(temp.file("sys images/card back.bmp"), "BMP");
  QImage fallback;
  DrawCardImage(-1, 1, false, -1, -1, fallback);
  ASSERT_EQ(fallback.size(), QSize(5, 7));
  EXPECT_EQ(fallback.pixel(2, 2) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(PiecePictures, PoolIconFallsBackToTheProgramsPictures) {
  QDir().mkpath(temp.file("sys images"));
  NewSheetImage(4, 4, 0x0000FF).save(temp.file("sys images/tanks.bmp"), "BMP");
  NewSheetImage(4, 4, 0xFF0000).save(temp.file("sys images/forcepool.bmp"), "BMP");
  GameVals.forcePools.resize(2);
  // The folder of this path doesn't exist, so only the file name can lead to the picture in "sys
  // images".
  GameVals.forcePools[0].iconFile = QStringLiteral("C:\\Gone\\tanks.bmp");
  QImage slot;
  DrawForcePoolImage(1, 0, 60, 60, 5, 0x00FF00, slot);
  ASSERT_EQ(slot.size(), QSize(60, 60));
  EXPECT_EQ(slot.pixel(30, 30) & 0xFFFFFF, 0xFF0000u);  // red icon found by name
  EXPECT_EQ(slot.pixel(2, 2) & 0xFFFFFF, 0x00FF00u);    // border in the colour
  // Pool 1 has no icon file of its own, so the general pool picture is used.
  DrawForcePoolImage(1, 1, 60, 60, 0, 0, slot);
  EXPECT_EQ(slot.pixel(30, 30) & 0xFFFFFF, 0x0000FFu);  // the pool picture
  QImage untouched;
  DrawForcePoolImage(2, 0, 60, 60, 0, 0, untouched);
  EXPECT_TRUE(untouched.isNull());
}

TEST_F(PiecePictures, PieceTurnsOnlyForAPlayerWhoAsksForIt) {
  // The largest level is square, so a quarter turn keeps its size of 20 x 20.
  symbol_data& set = MakeUnitSet({8, 16, 20}, {10, 20, 20}, 2);
  Units.resize(1);
  Units[0].symbol = 1;
  Units[0].facing = 90;
  QImage plain;
  DrawUnitImage(0, true, plain);  // nobody logged on: no facing
  EXPECT_EQ(plain, CellPicture(set, 1, 2));

  Players.resize(1);
  Players[0].showFacing = 1;
  Players[0].facingStyle = 1;
  GameVals.loggedOnPlayer = 0;
  QImage turned;
  DrawUnitImage(0, true, turned);
  EXPECT_EQ(turned.size(), QSize(20, 20));
  QTransform quarter;
  // In Qt's downward y axis a negative angle turns counterclockwise, so a facing of 90 is drawn as
  // a quarter turn to the left. Quarter turns only move pixels, which allows an exact comparison.
  quarter.rotate(-90);
  EXPECT_EQ(turned, CellPicture(set, 1, 2).transformed(quarter));
}

TEST_F(PiecePictures, PieceInABoxIsFittedCentredAndFramed) {
  MakeUnitSet({20}, {10}, 1);
  Units.resize(1);
  Units[0].symbol = 0;
  QImage box;
  // The 6 is the margin on each side, leaving 60 - 2 * 6 = 48. The last value is the frame colour:
  // 65535 is 0x00FFFF, yellow as a TColor, and -1 draws no frame.
  DrawUnitInBox(box, 0, 60, 60, 6, 0x000080, 65535);
  ASSERT_EQ(box.size(), QSize(60, 60));
  EXPECT_EQ(box.pixel(1, 1) & 0xFFFFFF, 0x800000u);  // background, dark red
  // 20 x 10 fitted into 48 x 48 is 48 x 24 at (6, 18); the yellow frame runs 2 px outside it.
  EXPECT_EQ(box.pixel(30, 16) & 0xFFFFFF, 0xFFFF00u);
  QImage unframed;
  DrawUnitInBox(unframed, 0, 60, 60, 6, 0x000080, -1);
  EXPECT_EQ(unframed.pixel(30, 16) & 0xFFFFFF, 0x800000u);
  EXPECT_EQ(unframed.pixel(30, 30), box.pixel(30, 30));
}
