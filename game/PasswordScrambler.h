#pragma once
// Player passwords are kept in memory and in game files scrambled, never as typed: every
// character is shifted up by 0 to 9, the amounts drawn from a generator seeded by a key word.
// This hides a password from a casual look at a file; it is not protection (whoever knows one
// password and the key word can read the rest).
//
// The scrambler draws from a generator of its own, made afresh for each call: scrambling or
// checking a password never touches the generator behind dice and shuffles, so no log-on
// makes later rolls predictable.
#include <QByteArray>
#include <QString>
#include <cstdint>

// The key word every password of this build is scrambled with.
inline const QString PasswordKeyWord = QStringLiteral("Saffron");

// Passwords longer than this, or holding a character code of PasswordCharacterLimit or more
// (which could scramble to a code beyond one byte or to 0 and end the stored text early), are
// refused where they are typed.
constexpr int PasswordLengthLimit = 79;
constexpr int PasswordCharacterLimit = 247;
// Empty when the password can be scrambled and read back; else why not, for the user.
QString PasswordProblem(const QString& password);

// The generator seed of a key word: the first eight 8-bit characters, each (signed) times a
// weight that halves from character to character; a fixed seed for an empty word.
int32_t SeedFromKeyWord(const QString& word);
// Each character's 8-bit code rises by its own draw mod 10 (mod 256); empty stays empty.
QString ScramblePassword(const QString& password, const QString& word);
// The inverse of ScramblePassword with the same key word.
QString UnscramblePassword(const QString& scrambled, const QString& word);
// A password field of a previous-version saved game (20 bytes, decoded with the offset table
// the selector chooses, ending at the first byte below 'A'), scrambled for the player record.
QString ConvertLegacyPassword(const QByteArray& field, int selector);
