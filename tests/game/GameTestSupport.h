#pragma once
// Shared set-up of the game tests: every game, map and symbol-set global back to its start, a
// private program folder, the game's data reset installed and a byte builder for hand-made
// game files.
#include "Folders.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "TestSupport.h"

#include <QtEndian>
#include <gtest/gtest.h>

inline void ResetGameGlobals() {
  ClearGameRecords(false, false);
  GameVals = game_vals_struct{};
  TerrainEffects.clear();
  LineEffects.clear();
  LegacyUnitClasses.clear();
  StructuredMove = move_unit_struct{};
  PendingUndo = undo_struct{};
  FreeAllSymbolSets();
  MapData = map_data_struct{};
  MapLayers.clear();
  LayerDrawOrder.clear();
  MapPath.clear();
  MapSymbolSetFile.clear();
  UnitSymbolSetFile.clear();
  DesignMode = 0;
  SetDefaultPreferences();
}

inline void SetMapSize(int columns, int rows) {
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;
  MapData.Loaded = true;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ProgramFolder = temp.path();
    SessionStamp = "957";
    InstallGameDataReset();
  }
  void TearDown() override {
    ResetGameGlobals();
    RemoveGameRunFolder();
    InstallGameViewLink({});
    InstallPlacePanelRefill({});
    InstallUnitLosService({});
  }
  TempFolder temp;
  TestDialogs dialogs;
};

// Builds a file's bytes value by value in the game file's encodings.
class ByteBuilder {
 public:
  ByteBuilder& i32(int32_t v) {
    char b[4];
    qToBigEndian(v, b);
    bytes_.append(b, 4);
    return *this;
  }
  ByteBuilder& u8(int v) {
    bytes_.append(char(v & 0xFF));
    return *this;
  }
  ByteBuilder& str(const char* text) {
    bytes_.append(text);
    bytes_.append('\0');
    return *this;
  }
  ByteBuilder& list(std::initializer_list<int> values) {
    i32(int32_t(values.size()));
    for (int v : values) i32(v);
    return *this;
  }
  ByteBuilder& raw(const QByteArray& bytes) {
    bytes_.append(bytes);
    return *this;
  }
  ByteBuilder& zeros(int n) {
    bytes_.append(QByteArray(n, '\0'));
    return *this;
  }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};
