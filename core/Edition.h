#pragma once
// The edition the program runs as: 1 "QOR 3", 2 "Vantrel", 3 "Tessaron", 4 "QOR 3 Pro".
#include <QString>

extern int Edition;

// The build's edition, unless the environment variable QOR3_EDITION names another (1 to 4).
int ConfiguredEdition();
// The running edition's application title: the title of the program's plain message boxes and
// the status line's text at start ("QOR3", "Vantrel", "Tessaron", "QOR3 Pro").
QString ApplicationTitle();
// The status line's text at start and whenever nothing is open: the application title, none for
// Tessaron.
QString NothingOpenStatus();
