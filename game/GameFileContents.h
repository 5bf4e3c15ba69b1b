#pragma once
// A game file parsed apart from the globals, so that only a file read whole replaces the open
// game.
#include "FileLimits.h"
#include "GameRecords.h"
#include "Preferences.h"

#include <QString>
#include <cstdio>

// The preferences record and the symbol-editor settings stored with it.
struct stored_preferences_struct {
  game_prefs_struct prefs;
  int toolsLayout = 0;
  int gridOverlay = 0;
  TColor transparentColor = 0;
  int airbrushSize = 0;
  int airbrushFlow = 0;
  int penWidth = 0;
  int brushStyle = 0;
};
stored_preferences_struct CurrentPreferences();
void ApplyPreferences(const stored_preferences_struct& stored);

struct game_file_contents_struct {
  int32_t version = 0;
  QString mapPath;
  DynamicArray<QString> setPaths;
  DynamicArray<int> setKinds;  // -1 before version 303
  DynamicArray<units_struct> units;
  DynamicArray<action_vals_struct> actionValues;
  int turn = 0;
  DynamicArray<qor2_unit_class_struct> legacyClasses;
  std::array<std::array<uint8_t, 16>, 8> legacyValueNames{};
  DynamicArray<players_struct> players;
  DynamicArray<infoPage_struct> infoPages;
  bool pagePicturesOverBudget = false;  // pictures left empty: together too large to hold
  DynamicArray<int> legacyHistory;
  DynamicArray<force_pool_struct> forcePools;
  DynamicArray<auto_flip_struct> autoFlips;
  DynamicArray<status_dots_struct> statusDots;
  std::array<int, 8> legacySettingsA{};  // entries 0, 1, 3, 4 and 5 are stored
  DynamicArray<turn_names_struct> turnNames;
  DynamicArray<alliance_struct> alliances;
  legacy_settings_struct legacySettings;
  DynamicArray<los_ter_struct> terrainEffects;
  DynamicArray<los_ter_struct> lineEffects;
  bool hasPreferences = false;
  stored_preferences_struct preferences;
  bool hasReplayLog = false;  // false when parsed state-only
  DynamicArray<replay_struct> replayLog;
  bool hasOnMapList = false;  // undo snapshots
  DynamicArray<int> onMapList;
};

// Parses a game file from the stream's position. stateOnly stops after the preferences;
// undoSnapshot reads the on-map list after the replay log. `folder` is where information
// pages' pictures are looked for (empty: none are loaded); they are decoded while their pixels
// fit in `pagePixelBudget`, the others stay empty. The stream is left after the last item read.
// False, with `error` saying why, when the file is damaged, cut off or newer than this program
// reads; Prefs and every other global are untouched either way.
bool ParseGameFile(FILE* stream, const QString& folder, bool stateOnly, bool undoSnapshot,
                   game_file_contents_struct& contents, QString& error,
                   int64_t pagePixelBudget = MaxGamePagePicturePixels);
