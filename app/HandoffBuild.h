#pragma once
// Edition 3's batch build: another program hands over a map set ("BUILD" in the hand-off file)
// and this one builds the map from its tiles without showing anything, writes it beside the
// set and answers through the exit file.
class TMainForm;

// Reads the map set HandoffSetFile names, opens its first tile as the map, adds the others as
// a load of the set does, builds the map from them with null symbols adjusted, seams joined and
// line overlays placed, and writes it beside the set with the extension ".QM3" (as a map).
// Then writes the exit file: the built map's path, or "XCREATE" when nothing was built.
// 1 when the map was written; 0 when the set could not be read, a tile could not be opened or
// added, the build failed or the map could not be written (no map is written then).
int RunHandoffBuild(TMainForm& form);
