#pragma once
// The entry of the sound module: PlaySoundWithQt (SoundPlayback.h) as the module plays it.
#include <QString>

extern "C" Q_DECL_EXPORT bool QOR3PlaySoundModule(const QString& path, int mode);
