#include "ProgramServices.h"

#include "FindFileForm.h"
#include "GameReset.h"
#include "GameStartupDefaults.h"
#include "MapStartupDefaults.h"
#include "MapUtilities.h"
#include "ResetData.h"
#include "SoundPlayback.h"
#include "StartupDefaults.h"
#include "SymbolSetModel.h"
#include "SymbolStartupDefaults.h"
#include "ViewStartupDefaults.h"

#include <mutex>

void InstallProgramServices() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Registered in layer order: the map's values, then the symbol sets', the view's and the
    // game's; the editors above the main window add theirs when they are installed.
    AddStartupDefaults(SetMapStartupDefaults);
    AddStartupDefaults(SetSymbolStartupDefaults);
    AddStartupDefaults(SetViewStartupDefaults);
    AddStartupDefaults(SetGameStartupDefaults);

    // Resetting all data reaches the game and the symbol sets.
    InstallGameDataReset();

    InstallSoundPlayer(PlaySoundWithQt);
    InstallFindFileWindow();
  });
}
