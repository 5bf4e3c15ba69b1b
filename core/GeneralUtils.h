#pragma once
// Small text and timing helpers.
#include <QString>
#include <vector>

// Non-empty, all decimal digits; a leading '-' is allowed when more characters follow.
bool IsIntegerCString(const char* text);
// Busy-waits until `ms` milliseconds have passed; lets no event run. Returns 1.
int WaitMilliseconds(int ms);
void SwapInts(int& a, int& b);
// "3, -1, 20"; empty for an empty list.
QString IntsToText(const std::vector<int>& values);
QString KeepDigits(const QString& text);
