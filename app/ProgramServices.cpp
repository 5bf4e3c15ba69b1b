#include "ProgramServices.h"

#include "FindFileForm.h"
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
    // Registered in layer order: the map's values, then the symbol sets', then the view's.
    AddStartupDefaults(SetMapStartupDefaults);
    AddStartupDefaults(SetSymbolStartupDefaults);
    AddStartupDefaults(SetViewStartupDefaults);

    data_reset_link_struct reset;
    reset.FreeAllSymbolSets = [] { FreeAllSymbolSets(); };
    InstallDataResetLink(reset);

    InstallSoundPlayer(PlaySoundWithQt);
    InstallFindFileWindow();
  });
}
