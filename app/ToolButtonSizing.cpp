#include "ToolButtonSizing.h"

#include <QFontMetrics>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

void FitToolButtonsToCaptions(QWidget* root) {
  for (QToolButton* button : root->findChildren<QToolButton*>()) {
    if (button->text().isEmpty()) continue;
    // A button showing its picture alone needs no room for its caption.
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()) continue;
    // The style's own measure, with a floor from the font in case a style leaves no margin.
    QStyle* style = button->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    const int captionWidth = button->fontMetrics().horizontalAdvance(button->text()) + margins;
    const int width =
        std::max({button->minimumWidth(), button->sizeHint().width(), captionWidth});
    button->setMinimumWidth(width);
  }
}
