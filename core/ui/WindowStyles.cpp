#include "WindowStyles.h"

#include <QApplication>

namespace {
const char* const kLight = "Aqua Light Slate";
const char* const kDark = "Charcoal Dark Slate";

// Light: pale slate panels with aqua accents.
const char* const kLightSheet = R"(
QWidget { background-color: #e8eef2; color: #1c2630; }
QMainWindow, QDialog { background-color: #dfe7ec; }
QPushButton, QToolButton { background-color: #f4f8fa; border: 1px solid #8fa8b8; border-radius: 3px; padding: 3px 8px; }
QPushButton:hover, QToolButton:hover { background-color: #d4eef6; border-color: #3aa7c9; }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #b6e0ee; }
QPushButton:disabled, QToolButton:disabled { color: #8c99a3; }
QPushButton:default { border: 2px solid #3aa7c9; }
QLineEdit, QTextEdit, QPlainTextEdit, QListWidget, QTreeWidget, QTableWidget, QComboBox, QSpinBox {
  background-color: #ffffff; border: 1px solid #9fb3c0; selection-background-color: #3aa7c9; selection-color: #ffffff; }
QMenuBar, QMenu { background-color: #eef3f6; }
QMenu::item:selected, QMenuBar::item:selected { background-color: #3aa7c9; color: #ffffff; }
QMenu::item:disabled, QMenuBar::item:disabled { color: #8c99a3; }
QTabBar::tab { background: #d5dfe5; padding: 4px 10px; border: 1px solid #9fb3c0; }
QTabBar::tab:selected { background: #f4f8fa; }
QStatusBar { background-color: #d5dfe5; }
QProgressBar::chunk { background-color: #3aa7c9; }
)";

// Dark: charcoal panels with slate-blue accents.
const char* const kDarkSheet = R"(
QWidget { background-color: #2b2e31; color: #e2e5e8; }
QMainWindow, QDialog { background-color: #25282b; }
QPushButton, QToolButton { background-color: #3a3f44; border: 1px solid #5b646c; border-radius: 3px; padding: 3px 8px; }
QPushButton:hover, QToolButton:hover { background-color: #454c53; border-color: #7d97b0; }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #51606e; }
QPushButton:disabled, QToolButton:disabled { color: #777e85; }
QPushButton:default { border: 2px solid #7d97b0; }
QLineEdit, QTextEdit, QPlainTextEdit, QListWidget, QTreeWidget, QTableWidget, QComboBox, QSpinBox {
  background-color: #1f2123; border: 1px solid #5b646c; selection-background-color: #5d7a96; selection-color: #ffffff; }
QMenuBar, QMenu { background-color: #303437; }
QMenu::item:selected, QMenuBar::item:selected { background-color: #5d7a96; }
QMenu::item:disabled, QMenuBar::item:disabled { color: #777e85; }
QTabBar::tab { background: #34383c; padding: 4px 10px; border: 1px solid #5b646c; }
QTabBar::tab:selected { background: #454c53; }
QStatusBar { background-color: #303437; }
QProgressBar::chunk { background-color: #5d7a96; }
)";
}  // namespace

QString WindowStyleName(int themeFlag) {
  return QString::fromLatin1(themeFlag == 1 ? kLight : kDark);
}

QString WindowStyleSheet(const QString& styleName) {
  if (styleName == QLatin1String(kLight)) return QString::fromLatin1(kLightSheet);
  if (styleName == QLatin1String(kDark)) return QString::fromLatin1(kDarkSheet);
  return {};
}

void ApplyWindowStyle(QApplication& application, int themeFlag) {
  const QString name = WindowStyleName(themeFlag);
  application.setProperty("windowStyleName", name);
  application.setStyleSheet(WindowStyleSheet(name));
}
