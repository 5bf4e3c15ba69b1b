#pragma once
// Saving without risking the previous file: the new content goes to a temporary file beside
// the target, which is renamed over the target only when every byte was written.
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>

// `write` fills the open stream and answers false on its own errors. True when the target now
// holds the new content; on any failure (the writer's, a short write, a failed flush or close,
// a failed rename) the target is as it was and the temporary file is gone.
bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write);
// The files replaced by saves whose blocks the file system is still being given back, off the
// saving thread (measurements wait for none to be left before timing anything else).
int ReplacedFilesBeingReleased();

// The bytes of `image` as a BMP file; empty when it cannot be encoded.
QByteArray BmpFileBytes(const QImage& image);
// Saves `image` as a BMP file the same way: the target is replaced only by a whole picture.
bool SaveBitmapReplacing(const QString& target, const QImage& image);

// The two halves of that, for savers that replace several files at once.
// Creates a new temporary file beside `target` under a name no file has yet
// ("<target>.<random>.saving", the target's name cut short where that would be longer than a
// name or path can be), so a temporary left behind by an earlier save (or another program's)
// never blocks this one and is never overwritten. Null when none can be created.
FILE* CreateTemporaryBeside(const QString& target, QString& temporary);
// Flushes and closes the stream; `ok` is the writer's own answer. True when every byte reached
// the file; otherwise the temporary is removed.
bool FinishTemporary(FILE* stream, const QString& temporary, bool ok);
