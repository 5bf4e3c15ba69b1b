#pragma once
// The user's preferences: the global record `Prefs`, its byte layout (also embedded in game
// files), and the edition's preferences file in the program folder.
//
// Start-up order (main window): SetUpFolders, SetStartupDefaults, LoadPreferences, then restore
// the window placement. Closing: save the placement, then SavePreferences.
#include "ArrayHelpers.h"
#include "ColorHelpers.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>

// One saved window placement (slots: 0 main window, 1 map builder, 2 tile loader).
struct form_size_struct {
  int32_t maximized = 0;  // 1 maximized, 0 normal, 63000 or more: centre on the screen
  int32_t height = 0;
  int32_t width = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t reserved = 0;   // stored and read back, no other use
  DynamicArray<int32_t> reservedList1;
  DynamicArray<int32_t> reservedList2;
};

struct game_prefs_struct {
  uint8_t uiTheme = 1;  // 1 "Aqua Light Slate", else "Charcoal Dark Slate"; applies at next start
  uint8_t spareBytes[4] = {0, 1, 3, 1};
  DynamicArray<form_size_struct> formPlacements;
  QImage tableImage;         // drawn behind the map instead of tableColor; null for none
  QString tableImageFile;    // 8-bit text: bare name after reading, full path when chosen
  TColor tableColor = 0;
  TColor selectedHexColor = 255;
  TColor spareColor = 0x464646;
  TColor elevationTextColor = 0xFFFFFF;
  int spareInt = 0;          // stored as one signed byte
  DynamicArray<int> messageSwitches{1};  // [0]: warn before symbols are removed from a set
  bool suppressMapBackup = false;        // not stored
  int autoScroll = 1;
  int scrollBandWidth = 10;  // not stored
  int scrollDelayMs = 200;   // not stored
  int unitStackMax = 5;
  int unitStackOffsetPct = 10;
  int showMoveCombatIndicator = 0;
  int multiSymDisplay = 0;
  int unitScaling = 1;
  int unitScalePct = 60;
  int cardScalePct = 100;
  int cardStackMax = 10;
  int cardStackOffsetPct = 10;
};

extern game_prefs_struct Prefs;

// The layout version written at the head of the record.
constexpr int32_t kPreferencesVersion = 101;

// "qor3prefs.dat", "mbprefs.dat" (edition 2) or "zuravero.dat" (edition 3).
QString PreferencesFileName(int edition);
// ProgramFolder + the file name of the current Edition.
QString PreferencesFilePath();

// Every stored and unstored field to its default, except formPlacements, tableImage and
// suppressMapBackup; the symbol-editor settings stored with the record to theirs.
void SetDefaultPreferences();
// Writes the record at the stream's position. False on a write error.
bool WritePreferences(FILE* stream);
// Reads a record at the stream's position into Prefs and the symbol-editor settings.
// A record that is cut short, holds counts larger than the bytes left or values out of range
// leaves Prefs untouched and answers false. Loads the table picture from "sys images/" when a
// file of the stored name lies there.
bool ReadPreferences(FILE* stream);
// Writes the edition's preferences file (through a temporary file). On failure shows the
// system box "Could not save Preferences file." and answers false.
bool SavePreferences();
// Reads the edition's preferences file; without one, sets the defaults and saves them. A
// damaged file gives the defaults (in memory only) and is left as it is. Never fails.
void LoadPreferences();
// The window-style flag of the edition's preferences file (1 when there is none): 1 selects
// "Aqua Light Slate", any other value "Charcoal Dark Slate". Needs Edition and ProgramFolder.
int ReadThemeFlag();
