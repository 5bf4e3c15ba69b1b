/*
 * Sets the shared placing flags that PlaceSymbolAtHex reads on each call.
 */
#include "MapEditStartupDefaults.h"

#include "HexEditActions.h"

void SetMapEditStartupDefaults() {
  AddSymbolsOnTop = true;
  AllowDuplicates = false;
  RandomAlternate = false;
}
