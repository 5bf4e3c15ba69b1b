// The two turn dialogs keep their size, but never one too small for what they show: at a large
// desktop font every box, button and text of theirs still reads whole inside the window.
#include "TGMEAdvTrn.h"
#include "TGMEEditGameTurns.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// The children the user cannot see whole: cut by the window's edge or squeezed below the least
// room their text needs.
QStringList CutChildren(const QWidget& window) {
  QStringList cut;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&window) || child->parentWidget() != &window) continue;
    const QRect shown(child->mapTo(&window, QPoint(0, 0)), child->size());
    const QSize least = child->minimumSizeHint();
    if (!window.rect().contains(shown) || child->width() < least.width() ||
        child->height() < least.height())
      cut << child->objectName();
  }
  return cut;
}

TEST(TurnDialogsAtLargeFonts, EveryTextReadsWholeAt14Points) {
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(14);
  QApplication::setFont(large);
  const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
      {"Advance Turn", [] { return std::make_unique<TGMEAdvTrn>(nullptr); }},
      {"Game Turns", [] { return std::make_unique<TGMEEditGameTurns>(nullptr); }},
  };
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    QApplication::processEvents();
    const QStringList cut = CutChildren(*dialog);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
    // Still a dialog of fixed size: the user cannot drag it smaller than what it shows.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  }
  QApplication::setFont(before);
}

}  // namespace
