#pragma once
// The edition the program runs as: 1 "QOR 3", 2 "Vantrel", 3 "Tessaron", 4 "QOR 3 Pro".
#include <QString>

extern int Edition;

// The build's edition, unless the environment variable QOR3_EDITION names another (1 to 4).
int ConfiguredEdition();
QString EditionName(int edition);
