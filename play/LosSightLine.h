#pragma once
// The sight line of the open line-of-sight window, drawn over the map window from the
// spotter's hex centre to the target's while LosLineShown is set, with a red circle the size
// of a hex round each end, "S" at the spotter and "T" at the target.
class QPainter;
class TMainForm;

inline bool LosLineShown = false;
inline int LosLineMode = 0;  // 1: from hex centre to hex centre
inline int LosLineFrom = -1;
inline int LosLineTo = -1;

void DrawLosSightLine(QPainter& painter);
// Adds the line to whatever the map window already draws over its picture.
void InstallLosSightLine(TMainForm& form);
