#pragma once
// Libraries that sit above the main window (map editing, the symbol editor, the game windows)
// add their commands, panels and design modes when a main window is built. The program and the
// tests that drive the whole window register the installers once, before any window exists.
class TMainForm;

using MainFormInstaller = void (*)(TMainForm&);

// Adds an installer; adding the same one twice keeps one.
void AddMainFormInstaller(MainFormInstaller installer);
// Forgets every installer: windows built afterwards are the bare main window (a test that built
// the whole program's window leaves the next one as it found it).
void ClearMainFormInstallers();
// Runs every installer on a freshly built main window, in the order they were added.
void RunMainFormInstallers(TMainForm& form);
