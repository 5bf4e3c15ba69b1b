#pragma once
// A DialogSeam for tests: every box must have been scripted, in order. Each box asked is
// recorded; a box nobody scripted (or of another kind than the next answer) is reported to
// `onUnexpected` and answered as cancelled, so a test fails instead of hanging.
#include "DialogSeam.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedDialogs : public DialogSeam {
 public:
  enum class Kind { MessageForm, SystemBox, Standard, Note, Input, Open, Save, Color, Font, Print, Folder };

  struct Asked {
    Kind kind;
    QString caption;  // caption or title
    QString text;     // message text or prompt
    MessageFormRequest form;
    FileDialogRequest file;
    QList<StandardButton> buttons;  // those a standard message offered
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Scripting, in the order the boxes will appear.
  ScriptedDialogs& answerButton(int button, bool checked = false);  // message form
  ScriptedDialogs& expectSystemBox();                              // plain OK box
  ScriptedDialogs& answerStandard(StandardButton button);
  ScriptedDialogs& expectNote();                                   // showMessage
  ScriptedDialogs& answerInput(std::optional<QString> text);
  ScriptedDialogs& answerOpen(std::optional<QString> path);
  ScriptedDialogs& answerSave(std::optional<QString> path);
  ScriptedDialogs& answerFolder(std::optional<QString> folder);
  ScriptedDialogs& answerColor(std::optional<TColor> colour);
  ScriptedDialogs& answerFont(std::optional<QFont> font);
  ScriptedDialogs& answerPrint(bool accept);

  const std::vector<Asked>& asked() const { return asked_; }
  bool allAnswered() const { return answers_.empty(); }
  // Called with a description of each box nobody scripted; the default aborts.
  std::function<void(const QString&)> onUnexpected;

  MessageFormResult messageForm(const MessageFormRequest& request) override;
  void systemBox(const QString& caption, const QString& text) override;
  StandardButton standardMessage(const QString& text, MessageKind kind,
                                 const QList<StandardButton>& buttons) override;
  void showMessage(const QString& text) override;
  std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                  const QString& initial) override;
  std::optional<QString> openFile(const FileDialogRequest& request) override;
  std::optional<QString> saveFile(const FileDialogRequest& request) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
  std::optional<TColor> chooseColor(TColor initial) override;
  std::optional<QFont> chooseFont(const QFont& initial) override;
  bool printDialog(QPagedPaintDevice& printer) override;

 private:
  struct Answer {
    explicit Answer(Kind k) : kind(k) {}
    Kind kind;
    int button = 0;
    bool flag = false;
    std::optional<QString> text;
    std::optional<TColor> colour;
    std::optional<QFont> font;
    StandardButton standard = StandardButton::Cancel;
  };
  ScriptedDialogs& push(Answer answer);
  // The next answer when it is of `kind`; nullopt (and onUnexpected) otherwise.
  std::optional<Answer> take(const Asked& asked);

  std::deque<Answer> answers_;
  std::vector<Asked> asked_;
  DialogSeam* previous_ = nullptr;
};
