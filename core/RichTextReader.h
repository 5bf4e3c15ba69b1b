#pragma once
// A small reader for the rich text (RTF) our help pages are written in: paragraphs, line
// breaks, tabs, bold, italic, underline, font size, colour (with the colour table) and
// paragraph alignment. Other groups (font table, styles, pictures, information, "\*" groups)
// are passed over; unknown control words are ignored.
#include <QByteArray>

class QTextDocument;

// Replaces the document's content. False when the text does not start as rich text ("{\rtf")
// or its groups do not balance; what was read up to the fault stays in the document.
bool ReadRichText(const QByteArray& rtf, QTextDocument& document);
