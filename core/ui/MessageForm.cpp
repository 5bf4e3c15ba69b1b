/*
 * Builds and runs the modal message window. RunMessageForm creates the form, has prepare set it
 * up, runs it and decodes the number it ended with. prepare measures captions, text and picture
 * and passes only the sizes to LayoutMessageForm, which touches no widget. Buttons, letter keys
 * and the countdown end in ButtonClick, which adds 16 for a ticked box, while the close box and
 * Escape end in reject. prepare must come before showing, because showEvent takes over the label
 * text and seconds it sets.
 */
#include "MessageForm.h"

#include "Bitmaps.h"
#include "Pictures.h"
#include "ui_TWYQMessageForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Designed places of the form (inside the window).
constexpr int kIconLeft = 12;
constexpr int kIconTop = 12;
constexpr int kIconWidth = 80;
constexpr int kIconHeight = 60;
constexpr int kLabelTop = 12;
constexpr int kPanelLeft = 100;
constexpr int kPanelTop = 24;
constexpr int kPanelInset = 12;  // the text box is this much smaller than its panel
constexpr int kCheckLeft = 12;
constexpr int kButtonHeight = 25;
constexpr int kButtonMinWidth = 71;
// An outer height like the others in the layout: 174, of which 144 remain inside the frame.
constexpr int kDesignedHeight = 144 + kMessageFrameHeight;

// Messages break lines with LF CR; on screen one line break is enough.
QString DisplayText(const QString& text) {
  QString shown = text;
  // Pairs are replaced before single CRs; the other way round each pair would become two line
  // breaks. "a", LF CR, LF CR, "b" ends up with two breaks, so the blank line stays.
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// The four built-in 40 x 40 icons: 0 error, 1 information, 2 warning, 3 confirmation.
QImage TypeIcon(int index) {
  // The index must be 0 to 3, as it is not checked here; prepare calls this only when TypeIndex
  // found a type.
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(200, 40, 40), QColor(40, 100, 200), QColor(230, 180, 20),
                            QColor(40, 150, 90)};
  const char* glyphs[] = {"X", "i", "!", "?"};
  p.setPen(Qt::NoPen);
  p.setBrush(colours[index]);
  if (index == 2) {
    QPainterPath triangle;
    triangle.moveTo(20, 2);
    triangle.lineTo(38, 37);
    triangle.lineTo(2, 37);
    triangle.closeSubpath();
    p.drawPath(triangle);
  } else {
    p.drawEllipse(2, 2, 36, 36);
  }
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(22);
  p.setFont(font);
  p.setPen(index == 2 ? Qt::black : Qt::white);
  // The mark in the triangle is drawn 6 pixels lower, where the shape is wide enough for it.
  p.drawText(QRect(0, index == 2 ? 6 : 0, 40, 40), Qt::AlignCenter, QString::fromLatin1(glyphs[index]));
  return image;
}

// The neutral picture shown when no other icon could be had.
QImage DefaultPicture() {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 110, 125), 3));
  p.setBrush(QColor(205, 215, 222));
  p.drawRoundedRect(4, 4, 52, 52, 8, 8);
  p.setBrush(QColor(90, 110, 125));
  p.setPen(Qt::NoPen);
  p.drawEllipse(24, 14, 12, 12);
  p.drawRoundedRect(25, 30, 10, 18, 3, 3);
  return image;
}

// The match is exact, letter case included. -1 sends prepare to the default picture file.
int TypeIndex(const QString& type) {
  if (type == QLatin1String("mtError")) return 0;
  if (type == QLatin1String("mtInformation")) return 1;
  if (type == QLatin1String("mtWarning")) return 2;
  if (type == QLatin1String("mtConfirmation")) return 3;
  return -1;
}

// The letter behind the accelerator mark.
QChar AcceleratorLetter(const QString& caption) {
  const QString text = caption.startsWith(QLatin1Char('&')) ? caption.mid(1) : caption;
  // "&Yes" gives 'Y'. A caption with no letter gives a null character, which no printable key can
  // match.
  return text.isEmpty() ? QChar() : text[0].toUpper();
}
}  // namespace

QStringList MessageButtonCaptions(const QString& buttons) {
  const QString list = buttons.isEmpty() ? QStringLiteral("OK") : buttons;
  QStringList parts = list.split(QLatin1Char('|'));
  // "A|B|C|D|E" becomes A, B, C and "DE". The marks are added after the joining, so the fourth
  // caption gets only one.
  if (parts.size() > 4) {
    const QStringList rest = parts.mid(3);
    parts = parts.mid(0, 3);
    parts << rest.join(QString());
  }
  for (QString& caption : parts) caption.prepend(QLatin1Char('&'));
  return parts;
}

// Works out all places from sizes alone: first the text and window height, then the icon frame,
// the button row and the check box. Heights are settled step by step, so the order of the steps
// matters.
MessageFormLayout LayoutMessageForm(const MessageFormMetrics& m) {
  MessageFormLayout out;
  out.buttonCount = static_cast<int>(std::clamp<qsizetype>(m.captionWidths.size(), 1, 4));
  int widest = 0;
  for (int w : m.captionWidths) widest = std::max(widest, w);
  out.buttonWidth = std::max(kButtonMinWidth, widest + 20);

  // A single long word can make the measured text wider than 325, so the width is capped here.
  const int textWidth = std::min(m.label.width(), kMessageLabelWidth);
  const int lineHeight = std::max(m.lineHeight, 1);
  // Counts whole lines. At 13 pixels a line, 19 lines (247) stay in the label and 20 lines (260)
  // go to the scrolling box, whose panel is then 19 * 13 + 6 = 253 high and counts as 271 of
  // content.
  const int lines = m.label.height() / lineHeight;
  int contentHeight = 0;
  out.label = QRect(kMessageLabelLeft, kLabelTop, textWidth, m.label.height());
  if (lines < kMessageLongTextLines) {
    contentHeight = m.label.height();
  } else {
    out.longText = true;
    out.panel = QRect(kPanelLeft, kPanelTop, textWidth + 6, 19 * lineHeight + 6);
    contentHeight = out.panel.height() - kPanelInset + 30;
  }
  if (m.countdown) {
    contentHeight += 4 * lineHeight;
    out.label.setHeight(out.label.height() + 4 * lineHeight);  // room for the countdown lines
  }

  out.windowWidth = std::max(200, kMessageLabelLeft + textWidth + 30);
  const int iconHeight = std::min(m.icon.height(), kIconHeight);
  const int iconWidth = std::min(m.icon.width(), kIconWidth);
  // Taller content sets the window height itself: 100 pixels of text give 175. Shorter content
  // keeps the designed height, and the label moves down beside a taller icon: with a 40 pixel icon
  // and 13 pixels of text its top becomes 12 + 20 - 6 = 26.
  if (contentHeight > 55) {
    out.windowHeight = contentHeight + 75;
  } else {
    out.windowHeight = kDesignedHeight;
    if (!m.icon.isEmpty() && iconHeight > contentHeight)
      out.label.moveTop(kIconTop + iconHeight / 2 - contentHeight / 2);
  }
  // The frame leaves 3 pixels on each side of the picture and is centred in the 80 x 60 icon area.
  // A 40 x 40 icon gets a 46 x 46 frame at (29, 19); a full-size one gets 86 x 66 at (9, 9).
  if (!m.icon.isEmpty())
    out.iconFrame = QRect(kIconLeft + (kIconWidth - (iconWidth + 6)) / 2,
                          kIconTop + (kIconHeight - (iconHeight + 6)) / 2, iconWidth + 6,
                          iconHeight + 6);

  const int mid = out.windowWidth / 2;
  const int w = out.buttonWidth;
  QList<int> lefts;
  // Rows are placed around the middle of the window. At width 459 with 71 pixel buttons, mid is
  // 229: three buttons start at 123, 196 and 269, four at 79, 154, 229 and 302.
  switch (out.buttonCount) {
    case 4: {
      const int b2 = mid - w - 4;
      lefts = {b2 - 4 - w, b2, mid, mid + w + 2};
      break;
    }
    case 3: {
      const int b1 = mid - (3 * w) / 2;
      lefts = {b1, b1 + w + 2, b1 + 2 * (w + 2)};
      break;
    }
    case 2: {
      const int b1 = mid - (2 * w) / 2;
      lefts = {b1, b1 + w + 2};
      break;
    }
    default: lefts = {mid - w / 2};
  }
  // Taken from the height before the check box and the final 5 pixels are added, so those extend
  // the window below the buttons. From 174 the buttons start at 114; with a check box they start
  // at 120, the box at 151, and the window ends up 204 high.
  int buttonTop = out.windowHeight - 60;
  if (m.checkBox) {
    buttonTop += 6;
    out.checkBox = QRect(kCheckLeft, buttonTop + kButtonHeight + 6,
                         out.windowWidth - 2 * kCheckLeft, 17);
    out.windowHeight += 25;
  }
  for (int left : lefts) out.buttons << QRect(left, buttonTop, w, kButtonHeight);
  out.windowHeight += 5;
  return out;
}

MessageFormResult DecodeMessageFormResult(int modalResult) {
  MessageFormResult result;
  // 17 to 20 stand for buttons 1 to 4 with the box ticked, so 18 is button 2, ticked. Other values
  // pass through unchanged as the button number.
  result.checked = modalResult >= 17 && modalResult <= 20;
  result.button = result.checked ? modalResult - 16 : modalResult;
  return result;
}

TWYQMessageForm::TWYQMessageForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TWYQMessageForm>()) {
  ui_->setupUi(this);
  label_ = ui_->Label1;
  image1_ = ui_->Image1;
  imageDefault_ = ui_->Image_Default;
  iconBevel_ = ui_->IconBevel;
  checkBox_ = ui_->CheckBox;
  buttons_[0] = ui_->Button1;
  buttons_[1] = ui_->Button2;
  buttons_[2] = ui_->Button3;
  buttons_[3] = ui_->Button4;
  panel_ = ui_->Panel1;
  richEdit_ = ui_->RichEdit1;
  imageDefault_->setPixmap(QPixmap::fromImage(DefaultPicture()));
  for (int i = 0; i < 4; ++i) {
    // Without this, the default mark would move to whichever button gets the focus instead of
    // staying on the first.
    buttons_[i]->setAutoDefault(false);
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { ButtonClick(i + 1); });
  }
  buttons_[0]->setDefault(true);
  countdownTimer_ = new QTimer(this);
  countdownTimer_->setInterval(1000);
  connect(countdownTimer_, &QTimer::timeout, this, [this] { CountdownTimerTimer(); });
}

TWYQMessageForm::~TWYQMessageForm() = default;

// The measuring must be complete before LayoutMessageForm runs, and the widgets are placed only
// from its result.
void TWYQMessageForm::prepare(const MessageFormRequest& request) {
  const QFontMetrics fm(font());
  const QStringList captions = MessageButtonCaptions(request.buttons);
  MessageFormMetrics metrics;
  for (int i = 0; i < 4; ++i) {
    const bool shown = i < captions.size();
    buttons_[i]->setVisible(shown);
    if (!shown) continue;
    buttons_[i]->setText(captions[i]);
    metrics.captionWidths << fm.horizontalAdvance(captions[i]);
  }
  // Closing the window answers "Cancel" where there is one, so that closing a save question
  // never means "No".
  closeResult_ = 2;
  // mid(1) skips the accelerator mark. "Yes|No|Cancel" gives 3; with no Cancel the result stays 2,
  // even when only one button is shown.
  for (int i = 0; i < captions.size(); ++i)
    if (captions[i].mid(1).compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
      closeResult_ = i + 1;

  if (!request.caption.isEmpty()) setWindowTitle(request.caption);
  const QString text = DisplayText(request.text);
  label_->setText(text);

  // Icon: the caller's picture, else the type's icon, else the default picture file.
  image1_->hide();
  imageDefault_->hide();
  QImage picture;
  QString path = request.pictureFile;
  QImage loaded;
  const int type = TypeIndex(request.type);
  // A picture that fails to load falls through to the type's icon. If the last choice fails too,
  // picture stays null, no frame is laid out, and the built-in default image is shown further
  // down.
  if (!path.isEmpty() && LoadPicture(loaded, path, 'I')) {
    picture = CreateFittedBitmap(loaded, kIconWidth, kIconHeight);
  } else if (type >= 0) {
    picture = TypeIcon(type);
  } else {
    QString fallback = QStringLiteral("wyq2s.bmp");
    if (LoadPicture(loaded, fallback, 'I')) picture = CreateFittedBitmap(loaded, kIconWidth, kIconHeight);
  }
  if (!picture.isNull()) {
    image1_->setPixmap(QPixmap::fromImage(picture));
    image1_->show();
    metrics.icon = picture.size();
  }

  // The height of 1 << 20 is only a bound too large to reach, so that the width alone decides the
  // wrapping. Empty text is measured as zero by zero.
  QRect wrapped = text.isEmpty() ? QRect()
                                 : fm.boundingRect(QRect(0, 0, kMessageLabelWidth, 1 << 20),
                                                   Qt::TextWordWrap, text);
  metrics.label = wrapped.size();
  metrics.lineHeight = fm.boundingRect(QStringLiteral("ABC")).height();
  metrics.countdown = request.countdownSeconds > 0;
  metrics.checkBox = !request.checkCaption.isEmpty();
  layout_ = LayoutMessageForm(metrics);

  label_->setGeometry(layout_.label);
  if (layout_.longText) {
    panel_->setGeometry(layout_.panel);
    richEdit_->setGeometry(4, 4, layout_.panel.width() - kPanelInset,
                           layout_.panel.height() - kPanelInset);
    richEdit_->setPlainText(text);
    label_->hide();
    panel_->show();
    richEdit_->show();
  } else {
    label_->show();
    panel_->hide();
    richEdit_->hide();
  }
  iconBevel_->setVisible(!layout_.iconFrame.isEmpty());
  if (!layout_.iconFrame.isEmpty()) iconBevel_->setGeometry(layout_.iconFrame);
  for (int i = 0; i < layout_.buttons.size(); ++i) buttons_[i]->setGeometry(layout_.buttons[i]);
  if (metrics.checkBox) {
    checkBox_->setGeometry(layout_.checkBox);
    checkBox_->setText(request.checkCaption);
    checkBox_->setChecked(request.checked);
    checkBox_->show();
  } else {
    checkBox_->hide();
  }
  // isHidden() tells what was asked of the widget itself. isVisible() would be false here for both
  // images, since the form is not shown yet.
  imageDefault_->setVisible(image1_->isHidden());
  // The layout counts the frame in, while setFixedSize takes the inner size, so the frame is taken
  // off: an outer 459 x 179 becomes 453 x 149.
  setFixedSize(layout_.windowWidth - kMessageFrameWidth, layout_.windowHeight - kMessageFrameHeight);
  countdown_ = request.countdownSeconds;
}

void TWYQMessageForm::ButtonClick(int number) {
  // The box counts only when this request shows it. Button 2 ends as 2, or as 18 when ticked.
  done(number + (!checkBox_->isHidden() && checkBox_->isChecked() ? 16 : 0));
}

void TWYQMessageForm::reject() { done(closeResult_); }

void TWYQMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Keeps the text without the countdown, so that each tick rebuilds the label from it instead of
  // adding another line.
  savedText_ = label_->text();
  countdownTimer_->stop();
  if (countdown_ > 0) {
    ShowCountdown();
    countdownTimer_->start();
  }
}

void TWYQMessageForm::CountdownTimerTimer() {
  // With 3 seconds the label shows 3, 2 and 1, and the third tick presses the first button, a
  // ticked box included.
  --countdown_;
  if (countdown_ <= 0) {
    countdownTimer_->stop();
    ButtonClick(1);
    return;
  }
  ShowCountdown();
}

void TWYQMessageForm::ShowCountdown() {
  label_->setText(savedText_ + QStringLiteral("  \n\nThis form will close in: ") +
                  QString::number(countdown_) + QStringLiteral(" seconds. \n"));
  // Handles pending events at once, the repaint of the new text among them; clicks and keys can
  // therefore be handled before this returns.
  QCoreApplication::processEvents();
}

void TWYQMessageForm::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  // A plain letter answers without Alt: "y" presses "&Yes". Combinations with Ctrl, Alt or Meta
  // are left to Qt, and only the first two buttons are looked at.
  if (!typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & commandKeys)) {
    for (int i = 0; i < 2; ++i) {
      if (buttons_[i]->isHidden()) continue;
      if (AcceleratorLetter(buttons_[i]->text()) == typed[0].toUpper()) {
        ButtonClick(i + 1);
        return;
      }
    }
  }
  QDialog::keyPressEvent(event);
}

MessageFormResult RunMessageForm(QWidget* owner, const MessageFormRequest& request) {
  // With no owner given, the active window is used; that may be null too, and the form then has no
  // parent.
  TWYQMessageForm form(owner ? owner : QApplication::activeWindow());
  form.prepare(request);
  return DecodeMessageFormResult(form.exec());
}
