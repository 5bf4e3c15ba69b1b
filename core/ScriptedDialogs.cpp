/*
 * Stands in for the program's dialogs with a queue of prepared answers. The scripting methods
 * append to answers_, and each dialog method describes its box in an Asked and passes it to
 * take(), which records it and hands out the front answer when the kinds match. The object
 * installs itself on construction and puts the previous dialogs back on destruction, so the script
 * has to be queued after construction and before the tested code opens its boxes.
 */
#include "ScriptedDialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The switch has no default, so a compiler can warn when a new kind lacks a name here.
const char* KindName(ScriptedDialogs::Kind kind) {
  switch (kind) {
    case ScriptedDialogs::Kind::MessageForm: return "message dialog";
    case ScriptedDialogs::Kind::SystemBox: return "system box";
    case ScriptedDialogs::Kind::Standard: return "standard message";
    case ScriptedDialogs::Kind::Note: return "note";
    case ScriptedDialogs::Kind::Input: return "input box";
    case ScriptedDialogs::Kind::Open: return "open dialog";
    case ScriptedDialogs::Kind::Save: return "save dialog";
    case ScriptedDialogs::Kind::Color: return "colour dialog";
    case ScriptedDialogs::Kind::Font: return "font dialog";
    case ScriptedDialogs::Kind::Print: return "print dialog";
    case ScriptedDialogs::Kind::Folder: return "folder dialog";
  }
  return "dialog";
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() {
  // A test may put its own handler here. If that one returns, take() goes on and the box gets the
  // answer of a cancelled one.
  onUnexpected = [](const QString& what) {
    std::fprintf(stderr, "Unscripted dialog: %s\n", qPrintable(what));
    std::abort();
  };
  previous_ = InstallDialogs(this);
}

// Objects that overlap must end in the reverse order of their creation; otherwise a destructor
// would install dialogs that are already gone.
ScriptedDialogs::~ScriptedDialogs() { InstallDialogs(previous_); }

// Returns the object so that a script can be chained, as in answerOpen(path).expectNote().
ScriptedDialogs& ScriptedDialogs::push(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::answerButton(int button, bool checked) {
  Answer a(Kind::MessageForm);
  a.button = button;
  a.flag = checked;
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::expectSystemBox() { return push(Answer(Kind::SystemBox)); }
ScriptedDialogs& ScriptedDialogs::answerStandard(StandardButton button) {
  Answer a(Kind::Standard);
  a.standard = button;
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::expectNote() { return push(Answer(Kind::Note)); }
// A nullopt scripts a cancelled box, which differs from an empty string, an accepted box with
// nothing in it. The same holds for the optional answers below.
ScriptedDialogs& ScriptedDialogs::answerInput(std::optional<QString> text) {
  Answer a(Kind::Input);
  a.text = std::move(text);
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerOpen(std::optional<QString> path) {
  Answer a(Kind::Open);
  a.text = std::move(path);
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerSave(std::optional<QString> path) {
  Answer a(Kind::Save);
  a.text = std::move(path);
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerFolder(std::optional<QString> folder) {
  Answer a(Kind::Folder);
  a.text = std::move(folder);
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerColor(std::optional<TColor> colour) {
  Answer a(Kind::Color);
  a.colour = colour;
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerFont(std::optional<QFont> font) {
  Answer a(Kind::Font);
  a.font = std::move(font);
  return push(a);
}
ScriptedDialogs& ScriptedDialogs::answerPrint(bool accept) {
  Answer a(Kind::Print);
  a.flag = accept;
  return push(a);
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const Asked& asked) {
  // Recorded before the check, so a box that was not expected shows up in asked() too.
  asked_.push_back(asked);
  if (answers_.empty() || answers_.front().kind != asked.kind) {
    // The three-argument arg() fills all places in one pass, so a "%1" inside a caption or text is
    // left as it is.
    QString what = QStringLiteral("%1 \"%2\": %3")
                       .arg(QString::fromLatin1(KindName(asked.kind)), asked.caption, asked.text);
    // Without this addition the message means that the script had run out.
    if (!answers_.empty())
      what += QStringLiteral(" (the next scripted answer is for a %1)")
                  .arg(QString::fromLatin1(KindName(answers_.front().kind)));
    onUnexpected(what);
    // The answer that did not match stays at the front. With a save scripted and a note asked,
    // that note and each one after it is reported until a save is asked.
    return std::nullopt;
  }
  // Copied before pop_front() destroys the element.
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

MessageFormResult ScriptedDialogs::messageForm(const MessageFormRequest& request) {
  Asked asked{Kind::MessageForm, request.caption, request.text, request, {}, {}};
  const auto a = take(asked);
  MessageFormResult result;
  // Without an answer the result keeps its default values.
  if (a) {
    result.button = a->button;
    result.checked = a->flag;
  }
  return result;
}

void ScriptedDialogs::systemBox(const QString& caption, const QString& text) {
  // There is nothing to return; the call still uses up its entry, so order and kind are checked.
  take(Asked{Kind::SystemBox, caption, text, {}, {}, {}});
}

StandardButton ScriptedDialogs::standardMessage(const QString& text, MessageKind,
                                                const QList<StandardButton>& buttons) {
  // The offered buttons are recorded, not compared with the scripted one; a test can look at them
  // through asked().
  const auto a = take(Asked{Kind::Standard, {}, text, {}, {}, buttons});
  return a ? a->standard : StandardButton::Cancel;
}

void ScriptedDialogs::showMessage(const QString& text) {
  take(Asked{Kind::Note, {}, text, {}, {}, {}});
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                                 const QString&) {
  const auto a = take(Asked{Kind::Input, caption, prompt, {}, {}, {}});
  return a ? a->text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogRequest& request) {
  const auto a = take(Asked{Kind::Open, request.title, {}, {}, request, {}});
  return a ? a->text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest& request) {
  const auto a = take(Asked{Kind::Save, request.title, {}, {}, request, {}});
  return a ? a->text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title, const QString& start) {
  // Title and start folder travel in a file request, so a test reads them from asked() as it does
  // for the open and save dialogs.
  FileDialogRequest request;
  request.title = title;
  request.folder = start;
  const auto a = take(Asked{Kind::Folder, title, {}, {}, request, {}});
  return a ? a->text : std::nullopt;
}

std::optional<TColor> ScriptedDialogs::chooseColor(TColor) {
  // The colour the dialog would start from is not recorded, just as the initial font and input
  // text are not.
  const auto a = take(Asked{Kind::Color, {}, {}, {}, {}, {}});
  return a ? a->colour : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont&) {
  const auto a = take(Asked{Kind::Font, {}, {}, {}, {}, {}});
  return a ? a->font : std::nullopt;
}

bool ScriptedDialogs::printDialog(QPagedPaintDevice&) {
  const auto a = take(Asked{Kind::Print, {}, {}, {}, {}, {}});
  // False both for a scripted refusal and for a box nobody scripted; onUnexpected tells them
  // apart. The device is left untouched.
  return a && a->flag;
}
