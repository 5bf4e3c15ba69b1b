// The game file (".gme"), parsed as opening a game, an undo snapshot and the replay viewer do.
// Parsing fills a record of its own: the game open meanwhile, and the preferences the parser
// reads the file's copy of, are never touched, whatever the input.
#include "FuzzSupport.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "GameRecords.h"
#include "ModelSnapshots.h"
#include "Preferences.h"

namespace {

void SetUnits() {
  units_struct piece;
  piece.symbol = 2;
  units_struct card;
  card.kind = 2;
  units_struct freeSlot;
  freeSlot.kind = -1;
  Units = {piece, freeSlot, card};
}

QByteArray OpenGame() {
  return WrittenBytes([](FILE* f) { WriteGameBody(f); }) + PreferencesSnapshot();
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  Units.clear();
  SaveGameFile(folder + QStringLiteral("empty.gme"), 0);
  SetUnits();
  SaveGameFile(folder + QStringLiteral("units.gme"), 0);
  SaveGameFile(folder + QStringLiteral("snapshot.gme"), 1);
  Units.clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QByteArray open = [] {
    SetDefaultPreferences();
    Prefs.unitStackMax = 7;
    SetUnits();
    return OpenGame();
  }();
  for (const bool undoSnapshot : {false, true}) {
    FuzzStream stream = FuzzInputStream(data, size);
    if (!stream) return 0;
    game_file_contents_struct contents;
    QString error;
    ParseGameFile(stream.get(), QString(), false, undoSnapshot, contents, error);
    RequireUnchanged(open, OpenGame(), "parsing a game file changed the open game");
  }
  return 0;
}
