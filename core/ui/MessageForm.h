#pragma once
// The program's own message dialog: caption, icon by message type, up to four buttons,
// optional check box and countdown, long texts in a scrolling box. Returns the 1-based number
// of the button pressed.
#include "DialogSeam.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace Ui {
class TWYQMessageForm;
}

// The button captions of a "|"-separated list: an empty list is "OK"; at most four captions,
// a fourth or later "|" dropped so that the rest runs into the fourth. Each caption begins
// with the accelerator mark "&".
QStringList MessageButtonCaptions(const QString& buttons);

// What the layout needs measured in the dialog's font.
struct MessageFormMetrics {
  QList<int> captionWidths;  // of the shown captions, accelerator mark included
  QSize label;               // the text wrapped at 325 pixels (wider for a longer single word)
  int lineHeight = 13;
  QSize icon;                // the shown picture, empty when there is none
  bool countdown = false;
  bool checkBox = false;
};

// Where everything goes. Window sizes are outer sizes (frame included); control places are
// inside the window, as the designed form has them.
struct MessageFormLayout {
  int buttonCount = 1;
  int buttonWidth = 71;
  QList<QRect> buttons;
  bool longText = false;  // the text goes into the scrolling box instead of the label
  QRect label;
  QRect panel;            // frame of the scrolling box (long text only)
  QRect iconFrame;        // empty when no picture shows
  QRect checkBox;         // empty without a check box
  int windowWidth = 0;
  int windowHeight = 0;
};

constexpr int kMessageLabelLeft = 104;
constexpr int kMessageLabelWidth = 325;
constexpr int kMessageLongTextLines = 20;
// The outer frame the layout's window sizes include (title bar and borders).
constexpr int kMessageFrameWidth = 6;
constexpr int kMessageFrameHeight = 30;

MessageFormLayout LayoutMessageForm(const MessageFormMetrics& metrics);

// The modal result of the form as the caller sees it: 16 added means the box was ticked.
MessageFormResult DecodeMessageFormResult(int modalResult);

class TWYQMessageForm : public QDialog {
 public:
  explicit TWYQMessageForm(QWidget* owner);
  ~TWYQMessageForm() override;
  // Sets the form up for the request (captions, icon, text, layout) without showing it.
  void prepare(const MessageFormRequest& request);

  const MessageFormLayout& layout() const { return layout_; }
  QPushButton* button(int number) const { return buttons_[number - 1]; }
  QLabel* label() const { return label_; }
  QLabel* icon() const { return image1_; }
  QLabel* defaultIcon() const { return imageDefault_; }
  QFrame* iconBevel() const { return iconBevel_; }
  QFrame* panel() const { return panel_; }
  QPlainTextEdit* richEdit() const { return richEdit_; }
  QCheckBox* checkBox() const { return checkBox_; }
  int countdown() const { return countdown_; }

  void ButtonClick(int number);
  void CountdownTimerTimer();
  void ShowCountdown();
  // The close box and Escape.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<Ui::TWYQMessageForm> ui_;
  QLabel* label_;
  QLabel* image1_;
  QLabel* imageDefault_;
  QFrame* iconBevel_;
  QCheckBox* checkBox_;
  QPushButton* buttons_[4];
  QFrame* panel_;
  QPlainTextEdit* richEdit_;
  QTimer* countdownTimer_;
  MessageFormLayout layout_;
  int countdown_ = 0;
  QString savedText_;
  int closeResult_ = 2;
};

MessageFormResult RunMessageForm(QWidget* owner, const MessageFormRequest& request);
