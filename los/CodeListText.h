#pragma once
// The terrain-effects codes of a sample point as the results window lists them: numbers in
// the text "a, b, c". Reading keeps only digits and commas, so a minus sign is lost: a hex
// side's code -(0x8000 + k) reads back as 32768 + k.
#include <QString>
#include <vector>

// The numbers of the text, left to right: its digits, each number ended by a comma or the end;
// every other character is skipped. A comma with no digits before it ends no number, and a
// number too long for an int reads as the largest int.
std::vector<int> ParseIntListText(const QString& text);
// Appends to `list` each number of `more` it does not hold yet, and writes it back as "a, b, c".
void MergeIntListText(QString& list, const QString& more);
