#pragma once
// One small game that touches every stored field, built in memory and, independently, byte by
// byte from the game file's layout, for every file version the reader takes.
#include "GameTestSupport.h"

// Fills the game globals (and two unit set entries) with the sample game, turn 0.
void BuildSampleGame();
// The sample game's file as the layout of `version` stores it; `preferences` is the embedded
// preferences record (written from version 302 on).
QByteArray SampleGameBytes(int version, const QByteArray& preferences);
// The preferences record as the preferences writer writes Prefs now.
QByteArray CurrentPreferenceBytes();
