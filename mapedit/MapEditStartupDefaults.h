#pragma once
// Start values of the symbol placing options: symbols go on top, no duplicates in a hex, no
// random alternates.
void SetMapEditStartupDefaults();
