// The game file (".gme"), parsed as opening a game, an undo snapshot and the replay viewer do.
// Parsing fills a record of its own, so the open game is never touched.
#include "FuzzSupport.h"
#include "GameFile.h"
#include "GameFileContents.h"
#include "GameRecords.h"

void WriteFuzzSeeds(const QString& folder) {
  Units.clear();
  SaveGameFile(folder + QStringLiteral("empty.gme"), 0);
  units_struct piece;
  piece.symbol = 2;
  units_struct card;
  card.kind = 2;
  units_struct freeSlot;
  freeSlot.kind = -1;
  Units.push_back(piece);
  Units.push_back(freeSlot);
  Units.push_back(card);
  SaveGameFile(folder + QStringLiteral("units.gme"), 0);
  SaveGameFile(folder + QStringLiteral("snapshot.gme"), 1);
  Units.clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const bool undoSnapshot : {false, true}) {
    FuzzStream stream = FuzzInputStream(data, size);
    if (!stream) return 0;
    game_file_contents_struct contents;
    QString error;
    ParseGameFile(stream.get(), QString(), false, undoSnapshot, contents, error);
  }
  return 0;
}
