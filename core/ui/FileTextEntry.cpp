#include "FileTextEntry.h"

#include "BinaryIO.h"
#include "FileText.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace {
void ShowHint(QWidget* field) {
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), FileTextEntryHint(), field);
}
}  // namespace

void KeepFileText(QLineEdit* edit) {
  edit->setValidator(new FileTextValidator(edit));
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] { ShowHint(edit); });
}

void KeepFileText(QPlainTextEdit* edit) {
  QTextDocument* document = edit->document();
  // Only what was just added is looked at, so a long page costs nothing per keystroke; it is
  // mended once the change is over, not inside it.
  QObject::connect(document, &QTextDocument::contentsChange, edit, [edit, document](int position, int, int added) {
    if (added <= 0) return;
    QMetaObject::invokeMethod(
        edit,
        [edit, document, position, added] {
          const int end = std::min(position + added, document->characterCount() - 1);
          if (position >= end) return;
          QTextCursor range(document);
          range.setPosition(position);
          range.setPosition(end, QTextCursor::KeepAnchor);
          // The editor holds line ends as paragraph separators.
          QString text = range.selectedText();
          text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
          if (IsFileText(text)) return;
          range.insertText(KeptFileText(text));
          ShowHint(edit);
        },
        Qt::QueuedConnection);
  });
}
