#pragma once
// The line/symbol link table: per line definition, the terrain symbol for each link code.
// File ".qcx": base-250 count of entries, then per entry a base-250 count and that many
// base-250 values. No header, version or end mark.
#include "MapGlobals.h"
#include "ReplaceFile.h"

#include <QString>

// Reads the link file into LineSymLinks; may replace `path` by the shared default file or by
// the user's choice (when `ask` is set). The table is unchanged when no file is read, and also
// when the file is damaged (then an error is shown). True when the table was read from `path`.
bool ReadLineSymLinkFile(QString& path, bool ask);
// Parses a whole link file: 1 read, 0 damaged, -1 not opened; the table is empty and `error`
// says why unless the result is 1.
int ParseLineSymLinkFile(const QString& path, DynamicArray<line_to_sym_link_struct>& table,
                          QString& error);

// Writes the table to `path` (replacing the file only once every byte is written): the count
// of entries, then per entry its length and its values. A file read or written before and
// changed on disk since is replaced only when the user says so. Unless written, the previous
// file is as it was (also when a count or value is beyond what the file stores).
SaveOutcome WriteLineSymLinkTable(const QString& path, const DynamicArray<line_to_sym_link_struct>& table);

// How many ways a line or side can lie in a cell of the grid type (sides, single lines from
// the centre, then every pair of those lines): 24 for both hex grids, 38 for squares, else 0.
int LineConfigurationCount(int gridType);
// Display name of a configuration, empty beyond the grid type's list.
QString LineConfigurationName(int gridType, int index);
// The same for the loaded terrain set's grid type.
QString GetLineConfigurationName(int index);
// One entry per line definition, each with a "no symbol" value per configuration of the
// loaded grid type.
void InitLineSymLinks();

// The single-line configuration a hex line's first (second) direction byte lies in, 0 when
// none of the tested directions is set; when several are, the last one tested wins.
int LineConfigurationOfFirstBits(int gridType, uint8_t bits);
int LineConfigurationOfSecondBits(int gridType, uint8_t bits);
// The terrain symbol linked to a line type's configuration, -1 when there is none: a type or
// configuration beyond the table, "no symbol", or a value that is no symbol of the loaded set.
int LinkedSymbol(int lineType, int configuration);
