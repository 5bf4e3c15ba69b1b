#pragma once
// The shipped card set: a unit set whose first symbol is the card back and whose others are the
// faces of a few event cards, so a designer can give a new game a deck without making a set.
#include <QString>

// Names of the card faces, in set order after the card back.
inline const char* const SampleCardNames[] = {"Reinforcements", "Air Support", "Supply",
                                              "Forced March",   "Ambush",      "Rain"};
// Card cells per zoom level (pixels, smallest first): portrait, as tall as a piece's level of
// the unit set is wide and a third more.
inline constexpr int SampleCardWidths[] = {12, 24, 36, 48};
inline constexpr int SampleCardHeights[] = {16, 32, 48, 64};

// Makes the card set `path` (".ust" with its sheets) and leaves it loaded as a unit set. False
// when it could not be written.
bool MakeSampleCardSet(const QString& path);

// The program's own card back ("sys images/card back.bmp"), drawn where a card container holds
// no card to take one from. False when it could not be written.
bool MakeCardBackPicture(const QString& path);
