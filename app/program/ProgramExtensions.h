#pragma once
// Registers the installers of every library above the main window, so that a main window built
// afterwards has the whole program's commands. Called by the entry point and by tests that
// drive the complete window.
void RegisterProgramExtensions();
