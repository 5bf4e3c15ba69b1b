/*
 * Tests the message dialog in three layers: the button list turned into captions, the layout
 * worked out from measured sizes, and the finished dialog with its results. The layout tests need
 * no window, as they hand made-up measurements to LayoutMessageForm and compare numbers. The
 * dialog tests call prepare() with a request and then click, send keys or call the timer slot
 * directly, without a modal loop. The button number and the tick travel together in the one
 * integer of result(), which DecodeMessageFormResult takes apart.
 */
#include "Folders.h"
#include "MessageForm.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Builds a plain request; the check box caption and the countdown keep their defaults unless a
// test sets them.
MessageFormRequest Request(const QString& text, const QString& buttons,
                           const QString& type = QStringLiteral("mtInformation")) {
  MessageFormRequest r;
  r.caption = QStringLiteral("Caption");
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  return r;
}

// Takes one caption width per button. The line height is 13, so a label 19 * 13 high stands for
// nineteen lines of text.
MessageFormMetrics Metrics(QList<int> captionWidths, QSize label, QSize icon = QSize(40, 40)) {
  MessageFormMetrics m;
  m.captionWidths = std::move(captionWidths);
  m.label = label;
  m.lineHeight = 13;
  m.icon = icon;
  return m;
}
}  // namespace

TEST(MessageButtons, CaptionsFromTheList) {
  // An empty list still gives one button, so a dialog can be answered.
  EXPECT_EQ(MessageButtonCaptions(QString()), QStringList{"&OK"});
  EXPECT_EQ(MessageButtonCaptions("Yes|No|Cancel"), (QStringList{"&Yes", "&No", "&Cancel"}));
  // There are at most four buttons: the fourth takes all that is left, with the bar dropped, so
  // "d|e" becomes "&de".
  EXPECT_EQ(MessageButtonCaptions("a|b|c|d|e"), (QStringList{"&a", "&b", "&c", "&de"}));
  // An empty entry keeps its place, so the buttons after it keep their numbers.
  EXPECT_EQ(MessageButtonCaptions("a||c"), (QStringList{"&a", "&", "&c"}));
}

TEST(MessageLayout, ButtonWidthFollowsTheWidestCaption) {
  // All buttons share one width, the widest caption plus 20: 51 gives 71, 52 gives 72 and 90 gives
  // 110.
  EXPECT_EQ(LayoutMessageForm(Metrics({30, 51}, {100, 13})).buttonWidth, 71);
  EXPECT_EQ(LayoutMessageForm(Metrics({30, 52}, {100, 13})).buttonWidth, 72);
  EXPECT_EQ(LayoutMessageForm(Metrics({90, 20, 20}, {100, 13})).buttonWidth, 110);
}

TEST(MessageLayout, ButtonRowsAreCentredOnTheWindow) {
  // Text 325 wide: window 459, middle 229.
  const MessageFormLayout one = LayoutMessageForm(Metrics({20}, {325, 13}));
  // 104 left of the text, 325 of text and 30 to its right make 459, and half of that, rounded
  // down, is the 229 used below.
  EXPECT_EQ(one.windowWidth, 459);
  ASSERT_EQ(one.buttons.size(), 1);
  // A caption of 20 would need only 40, but the button is 70 wide, so half of it is 35.
  EXPECT_EQ(one.buttons[0].left(), 229 - 35);
  const MessageFormLayout two = LayoutMessageForm(Metrics({20, 20}, {325, 13}));
  // Two buttons of 70 with a gap of 3 take 143, and half of that, rounded down, is 71.
  EXPECT_EQ(two.buttons[0].left(), 229 - 71);
  EXPECT_EQ(two.buttons[1].left(), 229 - 71 + 73);
  const MessageFormLayout three = LayoutMessageForm(Metrics({20, 20, 20}, {325, 13}));
  // 213 / 2 is 106 in whole numbers, so the three buttons start at 123, 196 and 269.
  EXPECT_EQ(three.buttons[0].left(), 229 - 213 / 2);
  EXPECT_EQ(three.buttons[1].left(), three.buttons[0].left() + 73);
  EXPECT_EQ(three.buttons[2].left(), three.buttons[1].left() + 73);
  const MessageFormLayout four = LayoutMessageForm(Metrics({20, 20, 20, 20}, {325, 13}));
  // With four buttons the third starts exactly on the middle. The lefts are 79, 154, 229 and 302:
  // steps of 75 up to the middle and 73 after it.
  EXPECT_EQ(four.buttons[2].left(), 229);
  EXPECT_EQ(four.buttons[3].left(), 229 + 73);
  EXPECT_EQ(four.buttons[1].left(), 229 - 75);
  EXPECT_EQ(four.buttons[0].left(), 229 - 150);
  for (const QRect& b : four.buttons) EXPECT_EQ(b.top(), four.windowHeight - 5 - 60);
}

TEST(MessageLayout, ShortTextSitsBesideTheIconInTheDesignedHeight) {
  const MessageFormLayout l = LayoutMessageForm(Metrics({20}, {150, 13}));
  EXPECT_EQ(l.windowWidth, 104 + 150 + 30);
  EXPECT_EQ(l.windowHeight, 174 + 5);
  // The icon's middle is at 12 + 20 = 32, and half a text line of 13, rounded down, is 6, so the
  // label starts at 26.
  EXPECT_EQ(l.label.top(), 12 + 20 - 6);  // middle level with the 40-pixel icon
  // The frame leaves 3 pixels on each side of the icon: 40 + 6 = 46.
  EXPECT_EQ(l.iconFrame, QRect(12 + 17, 12 + 7, 46, 46));
  EXPECT_FALSE(l.longText);
  // A very short text still gets a window 200 wide.
  EXPECT_EQ(LayoutMessageForm(Metrics({20}, {10, 13})).windowWidth, 200);
}

TEST(MessageLayout, LongTextMovesIntoTheScrollingBoxAtTwentyLines) {
  const MessageFormLayout nineteen = LayoutMessageForm(Metrics({20}, {325, 19 * 13}));
  EXPECT_FALSE(nineteen.longText);
  // The text now decides the height: 247 + 75 + 5 = 327, well over the 179 of a short text.
  EXPECT_EQ(nineteen.windowHeight, 19 * 13 + 75 + 5);
  const MessageFormLayout twenty = LayoutMessageForm(Metrics({20}, {325, 20 * 13}));
  EXPECT_TRUE(twenty.longText);
  // From twenty lines on the box stays nineteen lines high, plus 6 for its border: 253 high and
  // 325 + 6 = 331 wide.
  EXPECT_EQ(twenty.panel, QRect(100, 24, 331, 19 * 13 + 6));
  EXPECT_EQ(twenty.windowHeight, (19 * 13 + 6 - 12 + 30) + 75 + 5);
}

TEST(MessageLayout, CheckBoxAndCountdownMakeRoom) {
  MessageFormMetrics m = Metrics({20, 20}, {325, 26});
  m.checkBox = true;
  const MessageFormLayout l = LayoutMessageForm(m);
  // The buttons start at 120, which leaves room below them for the check box at 151.
  EXPECT_EQ(l.buttons[0].top(), 174 - 60 + 6);
  EXPECT_EQ(l.checkBox, QRect(12, l.buttons[0].top() + 31, 459 - 24, 17));
  // The check box adds 25 to the height of a short text, giving 204.
  EXPECT_EQ(l.windowHeight, 174 + 25 + 5);
  // The same metrics are used again, so the check box must be switched off before the countdown is
  // measured.
  m.checkBox = false;
  m.countdown = true;
  // A countdown adds 52 to the text height: 26 + 52 + 75 + 5 = 158.
  EXPECT_EQ(LayoutMessageForm(m).windowHeight, 26 + 52 + 75 + 5);
}

TEST(MessageForm, BuiltDialogShowsButtonsIconAndText) {
  TWYQMessageForm form(nullptr);
  form.prepare(Request(QStringLiteral("Save the map?\n\rIt has changed."), QStringLiteral("Yes|No|Cancel"),
                       QStringLiteral("mtConfirmation")));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Caption"));
  // The pair "\n\r" in a request becomes a single line break in the label.
  EXPECT_EQ(form.label()->text(), QStringLiteral("Save the map?\nIt has changed."));
  EXPECT_FALSE(form.button(3)->isHidden());
  // The form has a fourth button even when three are asked for; the spare one is hidden.
  EXPECT_TRUE(form.button(4)->isHidden());
  EXPECT_EQ(form.button(3)->text(), QStringLiteral("&Cancel"));
  EXPECT_FALSE(form.icon()->isHidden());
  EXPECT_TRUE(form.defaultIcon()->isHidden());
  EXPECT_FALSE(form.iconBevel()->isHidden());
  EXPECT_TRUE(form.checkBox()->isHidden());
  // The layout counts the outer window with its frame, while a widget's size() leaves the frame
  // out, so the frame is taken off here.
  EXPECT_EQ(form.size(), QSize(form.layout().windowWidth - kMessageFrameWidth,
                               form.layout().windowHeight - kMessageFrameHeight));
  // Buttons are numbered from 1 but the layout list from 0, so button 2 lies at index 1.
  EXPECT_EQ(form.button(2)->geometry(), form.layout().buttons[1]);
}

TEST(MessageForm, ResultsAreButtonNumbersAndCloseMeansCancel) {
  // Closing without a button counts as the last one: 3 for Yes|No|Cancel and 2 for Yes|No.
  const struct {
    const char* buttons;
    int press;  // 0: the close box
    int result;
  } cases[] = {{"", 1, 1}, {"Yes|No|Cancel", 3, 3}, {"Yes|No|Cancel", 0, 3},
               {"Yes|No", 0, 2}, {"a|b|c|d|e", 4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    TWYQMessageForm form(nullptr);
    form.prepare(Request(QStringLiteral("t"), QString::fromLatin1(c.buttons)));
    if (c.press == 0)
      form.reject();
    else
      form.button(c.press)->click();
    EXPECT_EQ(DecodeMessageFormResult(form.result()).button, c.result);
    EXPECT_FALSE(DecodeMessageFormResult(form.result()).checked);
  }
}

TEST(MessageForm, TickedCheckBoxComesBackWithTheButton) {
  TWYQMessageForm form(nullptr);
  MessageFormRequest r = Request(QStringLiteral("Remove?"), QStringLiteral("OK|Cancel"));
  // A caption is what makes the check box appear.
  r.checkCaption = QStringLiteral("Don't show this message again.");
  form.prepare(r);
  EXPECT_FALSE(form.checkBox()->isHidden());
  EXPECT_EQ(form.checkBox()->geometry(), form.layout().checkBox);
  // The tick has to be set before the click, because the click fixes the result that carries both.
  form.checkBox()->setChecked(true);
  form.button(2)->click();
  const MessageFormResult result = DecodeMessageFormResult(form.result());
  EXPECT_EQ(result.button, 2);
  EXPECT_TRUE(result.checked);
}

TEST(MessageForm, LongTextGoesIntoTheScrollingBox) {
  QStringList lines;
  // Forty lines are well past the limit of twenty, whatever the real font measures.
  for (int i = 0; i < 40; ++i) lines << QStringLiteral("Line %1").arg(i);
  TWYQMessageForm form(nullptr);
  form.prepare(Request(lines.join(QStringLiteral("\n\r")), QString()));
  EXPECT_TRUE(form.layout().longText);
  EXPECT_TRUE(form.label()->isHidden());
  EXPECT_FALSE(form.panel()->isHidden());
  EXPECT_EQ(form.richEdit()->toPlainText(), lines.join(QLatin1Char('\n')));
}

TEST(MessageForm, UnknownTypeUsesTheDefaultPictureFile) {
  TempFolder t;
  const QString saved = ProgramFolder;
  ProgramFolder = t.path();
  {
    TWYQMessageForm form(nullptr);
    // The temporary program folder holds no picture file yet, so the built-in default icon stands
    // in and the bevel stays hidden.
    form.prepare(Request(QStringLiteral("t"), QString(), QStringLiteral("mtOther")));
    EXPECT_TRUE(form.icon()->isHidden());
    EXPECT_FALSE(form.defaultIcon()->isHidden());
    EXPECT_TRUE(form.iconBevel()->isHidden());
  }
  QDir().mkpath(t.file("Pictures/Icons"));
  // Twice the width allowed, so the picture is halved in both directions to 80 x 30; the bevel
  // adds 3 on each side, giving 86 x 36.
  QImage picture(160, 60, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(picture.save(t.file("Pictures/Icons/wyq2s.bmp"), "BMP"));
  TWYQMessageForm form(nullptr);
  form.prepare(Request(QStringLiteral("t"), QString(), QStringLiteral("mtOther")));
  EXPECT_FALSE(form.icon()->isHidden());
  EXPECT_TRUE(form.defaultIcon()->isHidden());
  EXPECT_EQ(form.iconBevel()->geometry().size(), QSize(86, 36));  // fitted to 80 x 30
  ProgramFolder = saved;
}

TEST(MessageForm, CountdownPressesTheFirstButton) {
  TWYQMessageForm form(nullptr);
  MessageFormRequest r = Request(QStringLiteral("Closing"), QStringLiteral("Go|Stay"));
  r.countdownSeconds = 2;
  form.prepare(r);
  // The form must be visible first, or the closing check at the end would prove nothing.
  form.show();
  EXPECT_TRUE(form.label()->text().contains(QStringLiteral("This form will close in: 2 seconds. ")));
  // Calling the slot directly stands for one second passing. No event loop runs here, so the real
  // timer cannot add ticks of its own.
  form.CountdownTimerTimer();
  EXPECT_TRUE(form.label()->text().contains(QStringLiteral("This form will close in: 1 seconds. ")));
  form.CountdownTimerTimer();
  // The second tick reaches zero and presses button 1, here Go.
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(form.isVisible());
}

TEST(MessageForm, ShippedDefaultPictureIsFound) {
  const QString saved = ProgramFolder;
  ProgramFolder = QStringLiteral(QOR3_DATA) + QLatin1Char('/');
  TWYQMessageForm form(nullptr);
  // An empty type takes the default picture file just as an unknown one does.
  form.prepare(Request(QStringLiteral("t"), QString(), QString()));
  EXPECT_FALSE(form.icon()->isHidden());
  EXPECT_EQ(form.iconBevel()->geometry().size(), QSize(66, 66));  // 60 x 60 picture
  ProgramFolder = saved;
}

TEST(MessageForm, TypedFirstLetterPressesTheFirstTwoButtons) {
  // Letter case does not matter, as "n" and "Y" both work. The "c" of Cancel does nothing because
  // it belongs to the third button.
  const struct {
    const char* buttons;
    Qt::Key key;
    const char* text;
    int result;  // 0: not pressed
  } cases[] = {{"Yes|No|Cancel", Qt::Key_N, "n", 2}, {"Yes|No|Cancel", Qt::Key_Y, "Y", 1},
               {"Yes|No|Cancel", Qt::Key_C, "c", 0}, {"", Qt::Key_O, "o", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    TWYQMessageForm form(nullptr);
    form.prepare(Request(QStringLiteral("t"), QString::fromLatin1(c.buttons)));
    // Starts from a result that no button gives, so 0 afterwards means that nothing was pressed.
    form.setResult(0);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
    // sendEvent delivers the key at once, so the result can be read on the next line.
    QCoreApplication::sendEvent(&form, &press);
    EXPECT_EQ(form.result(), c.result);
  }
}
