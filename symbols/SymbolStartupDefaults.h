#pragma once
// Start values of the symbol-set globals, registered with the start-up defaults by the
// program's entry.
void SetSymbolStartupDefaults();
