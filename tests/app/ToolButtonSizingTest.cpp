// The main window's tool buttons show their pictures, or their captions whole, also at a font
// larger than the buttons were designed for.
#include "MainWindowTestSupport.h"
#include "MapGlobals.h"
#include "TestSupport.h"
#include "ToolButtonSizing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Sets the application font for the lifetime of the object.
class ScopedAppFont {
 public:
  // The current font is copied into saved_ before the larger one is set, so the destructor can put
  // it back however the scope is left.
  explicit ScopedAppFont(int pointSize) : saved_(QApplication::font()) {
    QFont font = saved_;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
  }
  ~ScopedAppFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

// Returns void because ASSERT_FALSE leaves by a plain return; that ends this helper alone, and the
// caller still closes its window.
void ExpectCaptionsFit(QWidget& root) {
  const QList<QToolButton*> buttons = root.findChildren<QToolButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (QToolButton* button : buttons) {
    // isVisible() is also false for a button inside a hidden parent, so only buttons on show are
    // measured.
    if (!button->isVisible() || button->text().isEmpty()) continue;
    SCOPED_TRACE(button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"");
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()) {
      // A button showing its picture alone: the picture fits.
      EXPECT_GE(button->width(), button->iconSize().width() + 4);
      EXPECT_GE(button->height(), button->iconSize().height() + 4);
      continue;
    }
    // Measured in the button's own font, which may differ from the application's.
    const int caption = button->fontMetrics().horizontalAdvance(button->text());
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GT(button->width(), caption);
    EXPECT_GE(button->width(), 30);
  }
}
}  // namespace

TEST(ToolButtonSizing, TheMainWindowsButtonsFitTheirPicturesOrCaptionsAtALargeFont) {
  // Set before the window is made, so that its buttons are built and sized with the 22 point font.
  ScopedAppFont large(22);
  TestDialogs dialogs;
  TempFolder folder;
  auto form = ShowMainWindow(folder.path(), 1, {}, QSize(1400, 700));
  ExpectCaptionsFit(*form);
  form->close();
  // The window is destroyed before the environment variable and the global map data are reset, as
  // both belong to the whole process.
  form.reset();
  qunsetenv("QOR3_EDITION");
  MapData = map_data_struct();
}

TEST(ToolButtonSizing, AButtonDesignedTooNarrowIsWidened) {
  QWidget root;
  auto* button = new QToolButton(&root);
  button->setText(QStringLiteral("Z+"));
  QFont font = button->font();
  font.setPointSize(30);
  button->setFont(font);
  button->setMinimumSize(30, 30);
  // 16777215 is Qt's largest widget size, so the width may grow freely while the height is held at
  // 30.
  button->setMaximumSize(16777215, 30);
  FitToolButtonsToCaptions(&root);
  EXPECT_GT(button->minimumWidth(), button->fontMetrics().horizontalAdvance(button->text()));
  EXPECT_GE(button->minimumWidth(), button->sizeHint().width());
}
