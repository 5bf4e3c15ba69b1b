#pragma once
// Start values of the main window's and the map view's globals, registered with the start-up
// defaults when the program starts.
void SetViewStartupDefaults();
