#pragma once
// Taking the line definitions (line and side types) of another map into the open map, so that
// maps of one series share their line types. They are appended after the map's own, so the
// types its lines and sides use keep their meaning. Nothing is marked changed or redrawn.
#include "MapTypes.h"

#include <QString>

// By the extension: ".MAP" is a map of the previous version, anything else a ".qm3" map.
int ImportLineDefinitions(const QString& path);
// 1 done (also when nothing was added or the user aborted), 0 failed.
int ImportLegacyLineDefinitions(const QString& path);
int ImportMapLineDefinitions(const QString& path);
// The question listing the names that would be added.
QString LineDefinitionImportQuestion(const DynamicArray<QByteArray>& names);
