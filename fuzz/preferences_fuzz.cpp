// The preferences record (the preferences file, also embedded in game files).
#include "FuzzSupport.h"
#include "Preferences.h"

void WriteFuzzSeeds(const QString& folder) {
  SetDefaultPreferences();
  WriteSeedFile(folder + QStringLiteral("defaults.dat"), [](FILE* f) { WritePreferences(f); });
  Prefs.formPlacements.resize(3);
  Prefs.formPlacements[1].maximized = 1;
  Prefs.formPlacements[2].reservedList1 = {1, 2, 3};
  Prefs.formPlacements[2].reservedList2 = {-4};
  Prefs.tableImageFile = QStringLiteral("felt.bmp");
  Prefs.messageSwitches = {0, 1, 1};
  WriteSeedFile(folder + QStringLiteral("placements.dat"), [](FILE* f) { WritePreferences(f); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStream stream = FuzzInputStream(data, size);
  ReadPreferences(stream.get());
  return 0;
}
