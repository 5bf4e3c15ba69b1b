#pragma once
// Text boxes of the game editors hold what the game file can store: 8-bit characters only
// (others are refused as they are typed), and at most GameTextLimit of them.
#include <QString>

class QLineEdit;
class QObject;
class QValidator;

// A validator that refuses characters the game file cannot store.
QValidator* EightBitTextValidator(QObject* owner);
// The box's text cut to what the game file stores; when it had to be cut the box shows the
// cut text and a box titled `caption` tells the user.
QString StorableGameText(QLineEdit* box, const QString& caption);
