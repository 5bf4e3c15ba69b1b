#pragma once
// The program's two window styles, chosen at start from the preferences' theme flag.
#include <QString>

class QApplication;

// "Aqua Light Slate" for flag 1, "Charcoal Dark Slate" for any other value.
QString WindowStyleName(int themeFlag);
// The Qt style sheet of a style name ("" for an unknown name).
QString WindowStyleSheet(const QString& styleName);
// Applies the style the flag chooses to the whole application.
void ApplyWindowStyle(QApplication& application, int themeFlag);
