#pragma once
// Finding a file that is no longer where a map, game or symbol set names it.
#include <QString>

// Full path of a file with the bare name of `name`, searched from `folder` (the program
// folder when empty) and the program's usual folders; empty when none is found.
QString LocateFile(const QString& name, const QString& folder);
