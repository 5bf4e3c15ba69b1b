#pragma once
// The geomorphic map builder in the main window: the "Geomorphic Map Builder" command and, in
// edition 3, the builder opened after start as the program's working window.
class TMainForm;
void InstallMapBuilder(TMainForm& form);
