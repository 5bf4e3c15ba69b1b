#pragma once
// The line/symbol link table: per line definition, the terrain symbol for each link code.
// File ".qcx": base-250 count of entries, then per entry a base-250 count and that many
// base-250 values. No header, version or end mark.
#include "MapGlobals.h"

#include <QString>

// Reads the link file into LineSymLinks; may replace `path` by the shared default file or by
// the user's choice (when `ask` is set). The table is unchanged when no file is read, and also
// when the file is damaged (then an error is shown).
void ReadLineSymLinkFile(QString& path, bool ask);
// Parses a whole link file: 1 read, 0 damaged, -1 not opened; the table is empty and `error`
// says why unless the result is 1.
int ParseLineSymLinkFile(const QString& path, DynamicArray<line_to_sym_link_struct>& table,
                          QString& error);
