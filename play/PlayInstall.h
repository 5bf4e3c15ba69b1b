#pragma once
// The game half of the main window: the three working views, the game file commands, the
// log-on and the password request, and line of sight behind fog of war. Registered by the
// program as a main-window installer.
class TMainForm;

void InstallGamePlay(TMainForm& form);
