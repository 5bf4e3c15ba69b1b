#include "WindowStyles.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

// The look is Qt's Fusion style in one of two palettes, both set once on the application before
// any window exists. Colours come from the palette alone: an application style sheet would give
// the same colours but puts every widget through the sheet's rules each time it is made, polished
// or given a parent, which cost more than all the rest of building the main window.
namespace {
const char* const kLight = "Aqua Light Slate";
const char* const kDark = "Charcoal Dark Slate";

struct SlateColours {
  const char* window;        // panels and forms
  const char* text;          // captions and text
  const char* base;          // edit fields, lists, grids
  const char* alternateBase; // alternate rows, menus
  const char* button;
  const char* border;        // frames and outlines
  const char* accent;        // selection, hover and links
  const char* accentText;    // text on the accent
  const char* disabledText;
};

// Light: pale slate panels with aqua accents.
constexpr SlateColours kLightColours = {"#e8eef2", "#1c2630", "#ffffff", "#eef3f6", "#f4f8fa",
                                        "#8fa8b8", "#3aa7c9", "#ffffff", "#8c99a3"};
// Dark: charcoal panels with slate-blue accents.
constexpr SlateColours kDarkColours = {"#2b2e31", "#e2e5e8", "#1f2123", "#303437", "#3a3f44",
                                       "#5b646c", "#5d7a96", "#ffffff", "#777e85"};

QPalette MakePalette(const SlateColours& colours) {
  const QColor window(QLatin1String(colours.window));
  const QColor text(QLatin1String(colours.text));
  const QColor base(QLatin1String(colours.base));
  const QColor button(QLatin1String(colours.button));
  const QColor border(QLatin1String(colours.border));
  const QColor accent(QLatin1String(colours.accent));
  const QColor disabled(QLatin1String(colours.disabledText));
  QPalette palette(button, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, QColor(QLatin1String(colours.alternateBase)));
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::Mid, border);
  palette.setColor(QPalette::Dark, border.darker(130));
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, QColor(QLatin1String(colours.accentText)));
  palette.setColor(QPalette::Link, accent);
  palette.setColor(QPalette::PlaceholderText, disabled);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, border);
  return palette;
}
}  // namespace

QString WindowStyleName(int themeFlag) {
  return QString::fromLatin1(themeFlag == 1 ? kLight : kDark);
}

QPalette WindowStylePalette(const QString& styleName) {
  if (styleName == QLatin1String(kLight)) return MakePalette(kLightColours);
  if (styleName == QLatin1String(kDark)) return MakePalette(kDarkColours);
  return QApplication::style()->standardPalette();
}

void ApplyWindowStyle(QApplication& application, int themeFlag) {
  const QString name = WindowStyleName(themeFlag);
  application.setProperty("windowStyleName", name);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(fusion);
  application.setPalette(WindowStylePalette(name));
}
