/*
 * Fills the symbol editor's shared globals with wrong values and checks that SetStartupDefaults
 * puts its start values in their place. Functions handed to AddStartupDefaults must run within
 * that same call, in the order they were added.
 */
#include "StartupDefaults.h"
#include "SymbolEditorSettings.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(StartupDefaults, SymbolEditorStartsInItsStartState) {
  // These values all differ from the start values, so a setting that SetStartupDefaults passed
  // over would show.
  SymEdSymbol = 12;
  TransparentColor = 0x123456;
  SymEdPrimaryColor = 99;
  SymEdSecondaryColor = 98;
  SymEdPenDown = SymEdGridOverlay = SymEdTool = SymEdPenStyle = SymEdBrushStyle = 7;
  SymEdToolsLayout = 2;
  SymEdAirbrushSize = SymEdAirbrushFlow = 40;
  SymEdPenWidth = 9;
  SymEdClipImage = QImage(2, 2, QImage::Format_RGB32);
  SetStartupDefaults();
  EXPECT_EQ(NearBlack, 5);
  EXPECT_EQ(SymEdSymbol, -1);
  EXPECT_EQ(TransparentColor, 0x00FF00);
  EXPECT_EQ(SymEdPrimaryColor, 5);
  EXPECT_EQ(SymEdSecondaryColor, 0x00FF00);
  for (int v : {SymEdPenDown, SymEdGridOverlay, SymEdTool, SymEdPenStyle, SymEdBrushStyle}) EXPECT_EQ(v, 0);
  EXPECT_EQ(SymEdToolsLayout, 1);
  EXPECT_EQ(SymEdAirbrushSize, 5);
  EXPECT_EQ(SymEdAirbrushFlow, 5);
  EXPECT_EQ(SymEdPenWidth, 1);
  EXPECT_TRUE(SymEdClipImage.isNull());
  EXPECT_EQ(SymEdFont.family(), QStringLiteral("Arial"));
  EXPECT_EQ(SymEdFont.pointSize(), 10);
  EXPECT_EQ(SymEdFontColor, 0xFFFFFF);
}

TEST(StartupDefaults, LayersAboveAddTheirOwnStartValuesInOrder) {
  // The lambdas capture nothing, so the list they append to needs static storage.
  static QStringList calls;
  calls.clear();
  AddStartupDefaults([] { calls << QStringLiteral("map"); });
  AddStartupDefaults([] { calls << QStringLiteral("view"); });
  SetStartupDefaults();
  EXPECT_EQ(calls, (QStringList{"map", "view"}));
}
