#pragma once
// "Create Map Bundle" and "Extract Map Bundle" in the main window.
class TMainForm;

void InstallBundleCommands(TMainForm& form);
