#pragma once
// A terrain set saved under a new name takes its side files along: the line definitions
// (".ldf") and the line/symbol links (".qcx") lie beside the set file and are named after it,
// so without a copy the set reopened from its new name would have neither.
#include <QString>

// Copies, byte for byte, each side file of the set file `fromSet` that exists beside it to the
// same name beside `toSet`, and points the side files in use at the copies. 1 when all were
// copied (or there were none), 0 after a box saying which could not be.
int CopyTerrainSideFiles(const QString& fromSet, const QString& toSet);
