#pragma once
// Saving without risking the previous file: the new content goes to a temporary file beside
// the target, which is renamed over the target only when every byte was written.
#include <QString>
#include <cstdio>
#include <functional>

// `write` fills the open stream and answers false on its own errors. True when the target now
// holds the new content; on any failure the target is as it was and the temporary file is gone.
bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write);
