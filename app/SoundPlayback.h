#pragma once
// The program's sound player: WAV through QSoundEffect, other files (MP3) through
// QMediaPlayer. Without an audio device, or when the file cannot be played, it stays silent:
// never an error and never a message box. The player is a module (qor3sound) loaded with the
// first sound; without the module the program stays silent too.
#include <QString>

// mode 1 asynchronous, 2 synchronous, 3 asynchronous unless a sound is already playing.
// True when the sound was started.
bool PlaySoundWithQt(const QString& path, int mode);
