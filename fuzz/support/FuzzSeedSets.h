#pragma once
// Small symbol sets for the set readers' seeds and oracles, written by the set writer from the
// shipped sample sets cut down to their smallest levels (so each input stays a few KB).
#include <QByteArray>
#include <QList>
#include <QString>

// Writes "<name>.tst" with its first `levels` levels and their sheets into `folder`. False on
// failure.
bool WriteSmallTerrainSet(const QString& folder, const QString& name, int levels);
// The same for the sample unit set ("<name>.ust").
bool WriteSmallUnitSet(const QString& folder, const QString& name, int levels);
// Opens a small terrain set and a small unit set through the set opening path: the known good
// sets the targets' oracles start from. Aborts when they cannot be opened.
void OpenSeedSets();

// A set and its sheets in one input: the set file, then each sheet, with SetPartMark between.
inline const QByteArray SetPartMark = QByteArrayLiteral("\n--qor3 sheet--\n");
QList<QByteArray> SplitSetParts(const QByteArray& input);
// Joins "<folder><name>.<ext>" and its sheets on disk into one input; empty when missing.
QByteArray JoinSetParts(const QString& setPath, int setType, int levels);
