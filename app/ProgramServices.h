#pragma once
// What the program hands the libraries once at start: the start-up default setters of the map,
// symbol-set and view globals, the symbol-set clearer of the data reset, the sound player and
// the file-search progress window. Safe to call again (each main window calls it); only the
// first call installs.
void InstallProgramServices();
