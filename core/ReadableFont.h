#pragma once
// Maps name fonts that may be missing on the machine that shows them ("Arial" on a Linux
// desktop). Left to the font matcher, a missing family becomes whatever it ranks first, which
// may be a symbol or mathematics face; text is drawn in a plain sans family instead.
#include <QFont>
#include <QString>

// `wanted` when the machine has that family (in any letter case), else a readable sans family.
QString ReadableFontFamily(const QString& wanted);

// The font with its family made readable as above.
QFont ReadableFont(QFont font);
