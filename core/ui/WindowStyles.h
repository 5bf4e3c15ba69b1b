#pragma once
// The program's two window styles, chosen at start from the preferences' theme flag.
#include <QPalette>
#include <QString>

class QApplication;

// "Aqua Light Slate" for flag 1, "Charcoal Dark Slate" for any other value.
QString WindowStyleName(int themeFlag);
// The colours of a style name (the current style's standard palette for an unknown name).
QPalette WindowStylePalette(const QString& styleName);
// Applies the style the flag chooses to the whole application, once, before any window exists.
void ApplyWindowStyle(QApplication& application, int themeFlag);
