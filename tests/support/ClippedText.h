#pragma once
// Which texts of a shown window the user cannot read whole: combo boxes whose current text (or
// placeholder) is wider than the box's text field. Each entry names the box and its text.
#include <QComboBox>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

inline QStringList ClippedTexts(const QWidget& window) {
  QStringList clipped;
  for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
    if (!combo->isVisibleTo(&window)) continue;
    const QString text = combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
    if (text.isEmpty()) continue;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = text;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    if (QFontMetrics(combo->font()).horizontalAdvance(text) > field.width())
      clipped << combo->objectName() + QStringLiteral(": ") + text;
  }
  return clipped;
}
