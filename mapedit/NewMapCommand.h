#pragma once
// "Create New Map/Tile": asks to save the open map, runs the new-map dialog and opens the new
// map in the main window, drawn at once and saved.
class TMainForm;
void CreateNewMap1Click(TMainForm& form);
