#pragma once
// Where a symbol set's companion files lie: its sheets and the side files named after it (the
// rotation twins ".alt", the line definitions ".ldf", the line/symbol links ".qcx"). They lie
// beside the set file itself, so for a set opened through a link by its name they lie beside
// the file the link leads to, named after that file. Every reader and writer of a companion,
// and the bundle that collects them, names it here.
#include <QString>

// The companion of the set file `setPath` whose name is the set's name without its extension
// followed by `suffix` (".alt", "-t1.BMP"). The set file is found whatever its letter case and
// followed through links to its end; when it is no link the name is built on `setPath` as
// given. Either way the answer is in the system's form with its ".." taken as the system takes
// them (SystemPath), so a ".." after a linked folder goes up from where that folder lies.
// Nothing is said about whether the companion exists.
QString SetCompanionPath(const QString& setPath, const QString& suffix);
