#pragma once
// Saving through the core's replacing writer (a temporary file beside the target, renamed over
// it only when everything was written), aimed at the existing case variant of the name.
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>

// The name to write `path` under: an existing file whose name differs only in letter case is
// reused, so a save never leaves two case variants of one file.
QString WriteTargetFor(const QString& path);
// Runs `write` on a stream of a temporary file beside `path` and renames it over `path`.
// False (and no change to `path`) when the file cannot be created or any write fails.
bool SaveStreamSafely(const QString& path, const std::function<void(FILE*)>& write);
// Saves a bitmap as BMP the same way.
bool SaveBitmapSafely(const QString& path, const QImage& image);
