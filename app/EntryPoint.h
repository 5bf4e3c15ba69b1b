#pragma once
// The program's entry: application object, dialog seam, main window, message loop.
int RunProgram(int argc, char** argv);
