/*
 * Shows rich-text help pages one at a time in a window that its opener keeps. Both constructors
 * build the controls; the one given pages also loads the first, and the page buttons move current_
 * and call ShowPage again. A page that can't be read sets hideMark_, which the show and paint
 * events turn into a delayed hide, and the next page that loads clears the mark and restores the
 * size.
 */
#include "HelpViewer.h"

#include "DialogSeam.h"
#include "Folders.h"
#include "Paths.h"
#include "RichTextReader.h"
#include "ui_TGenericHelpForm.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {
constexpr int kMargin = 8;
constexpr int kButtonWidth = 115;
constexpr int kButtonHeight = 25;
}  // namespace

QStringList SplitHelpPages(const QString& pages) {
  QStringList list;
  QString rest = pages;
  // The body runs at least once, so an empty text still yields one empty name. "a.rtf,b.rtf,"
  // yields two names, because the rest is empty after the last comma; "a,,b" yields three, the
  // middle one empty.
  do {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0) {
      list << rest.left(comma);
      rest = rest.mid(comma + 1);
    } else {
      list << rest;
      rest.clear();
    }
  } while (!rest.isEmpty());
  return list;
}

namespace {
constexpr Qt::WindowFlags kHelpWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
}  // namespace

TGenericHelpForm::TGenericHelpForm(QWidget* owner, const QString& pages)
    : QDialog(owner, kHelpWindowFlags),
      ui_(std::make_unique<Ui::TGenericHelpForm>()),
      pages_(SplitHelpPages(pages)) {
  build();
  ShowPage();
}

TGenericHelpForm::TGenericHelpForm(QWidget* owner)
    : QDialog(owner, kHelpWindowFlags), ui_(std::make_unique<Ui::TGenericHelpForm>()) {
  build();
}

TGenericHelpForm::~TGenericHelpForm() = default;

void TGenericHelpForm::build() {
  ui_->setupUi(this);
  setModal(false);
  panel1_ = ui_->Panel1;
  textbox_ = ui_->textbox;
  previousPage_ = ui_->PreviousPage;
  nextPage_ = ui_->NextPage;
  QPalette white = panel1_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  panel1_->setPalette(white);
  textbox_->setPalette(white);
  connect(previousPage_, &QPushButton::clicked, this, [this] { PreviousPageClick(); });
  connect(nextPage_, &QPushButton::clicked, this, [this] { NextPageClick(); });
  // pages_ must be filled before this runs, as the first constructor does in its initializer list.
  // With no page or a single one, both page buttons are hidden.
  const bool several = pages_.size() > 1;
  previousPage_->setVisible(several);
  nextPage_->setVisible(several);
  nextPage_->setEnabled(several);
  previousPage_->setEnabled(false);
  placeControls();
}

void TGenericHelpForm::placeControls() {
  const bool several = pages_.size() > 1;
  // With page buttons the text is 25 pixels shorter to make room for them.
  const int textHeight = height() - 2 * kMargin - (several ? kButtonHeight + kMargin : 0);
  // In a 606 x 526 window the panel is 477 high with page buttons and 510 without. Shrunk to 5 x 5
  // the height would be negative, so it is held at 0.
  panel1_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, std::max(textHeight, 0));
  textbox_->setGeometry(panel1_->contentsRect());
  const int top = height() - kMargin - kButtonHeight;
  // The next button sits at the right edge and the previous one 8 pixels to its left: at width 606
  // they start at 483 and 360.
  nextPage_->setGeometry(width() - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
  previousPage_->setGeometry(width() - 2 * kMargin - 2 * kButtonWidth, top, kButtonWidth,
                             kButtonHeight);
}

void TGenericHelpForm::ShowPage() {
  // value() gives an empty name when there is no page at current_, and an empty name is handled
  // like a missing file.
  const QString name = pages_.value(current_);
  const QString wanted = HelpFilesFolder() + name;
  const QString path = name.isEmpty() ? QString() : FindPathNoCase(wanted);
  QFile file(path);
  if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
    textbox_->clear();
    ReadRichText(file.readAll(), *textbox_->document());
    const QString bare = ExtractFileName(name);
    const QString stem = bare.left(bare.size() - ExtractFileExt(bare).size());
    setWindowTitle(QStringLiteral("Info:  ") + stem.toUpper());
    // The size is set only after a failed page had shrunk the window, so a size the user chose
    // survives ordinary page changes.
    if (hideMark_) resize(606, 526);
    hideMark_ = false;
    return;
  }
  const QString breaks = QStringLiteral("\n\r\n\r");
  ShowMessageDialog(QStringLiteral("Help File Not Found"),
                    QStringLiteral("Could not open the help file: ") + breaks + wanted + breaks +
                        QStringLiteral("Please click OK to continue."),
                    QStringLiteral("mtError"), QStringLiteral("OK"));
  resize(5, 5);
  hideMark_ = true;
}

void TGenericHelpForm::NextPageClick() {
  if (current_ + 1 >= pages_.size()) return;
  ++current_;
  // current_ is moved and the buttons are set before the page loads, so a page that fails to load
  // still counts as the current one and the user can step past it.
  if (current_ >= pages_.size() - 1) nextPage_->setEnabled(false);
  if (current_ > 0) previousPage_->setEnabled(true);
  ShowPage();
  textbox_->moveCursor(QTextCursor::Start);
  textbox_->verticalScrollBar()->setValue(0);
}

void TGenericHelpForm::PreviousPageClick() {
  if (current_ <= 0) return;
  --current_;
  if (current_ < pages_.size() - 1) nextPage_->setEnabled(true);
  if (current_ == 0) previousPage_->setEnabled(false);
  ShowPage();
  textbox_->moveCursor(QTextCursor::Start);
  textbox_->verticalScrollBar()->setValue(0);
}

void TGenericHelpForm::closeEvent(QCloseEvent* event) {
  // Kept for the opener: hidden, never closed.
  event->ignore();
  hide();
}

void TGenericHelpForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The zero timer puts the hiding off until this paint event has returned.
  if (hideMark_) QTimer::singleShot(0, this, [this] { hide(); });
}

void TGenericHelpForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window whose page is missing hides itself instead of showing an empty text.
  if (hideMark_) QTimer::singleShot(0, this, [this] { hide(); });
}

void TGenericHelpForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeControls();
}
