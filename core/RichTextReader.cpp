/*
 * Turns RTF bytes into formatted paragraphs of a QTextDocument in one forward pass. The loop in
 * run() handles braces and plain characters itself and hands each backslash to controlWord(),
 * which splits off word and number for apply(). Characters gather in text_ and are written by
 * flush() in the formatting on top of the group stack, so flush() has to run before that
 * formatting changes or its group is popped. The colour table is gathered on the way, and a later
 * colour number indexes into it.
 */
#include "RichTextReader.h"

#include <QColor>
#include <algorithm>
#include <cctype>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace {
// The formatting in force inside one pair of braces. An opening brace copies the state around it
// and the closing brace drops the copy, so a change made in a group ends with that group.
struct GroupState {
  bool skip = false;  // a destination whose text is not shown
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;
  int colour = 0;
  Qt::Alignment align = Qt::AlignLeft;
  int unicodeSkip = 1;
};

class Reader {
 public:
  Reader(const QByteArray& rtf, QTextDocument& document)
      : in_(rtf), document_(document), cursor_(&document) {}

  bool run() {
    document_.clear();
    cursor_ = QTextCursor(&document_);
    // This check also guarantees that the first character read is '{', so a state is on the stack
    // before anything calls states_.back(). The document is cleared before it, so a refused text
    // leaves an empty document.
    if (!in_.startsWith("{\\rtf")) return false;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        // The text pending here needs no flush: the copy has the same formatting, and apply()
        // flushes before changing it.
        states_.push_back(states_.empty() ? GroupState{} : states_.back());
      } else if (c == '}') {
        ++pos_;
        // Must come before the pop, since the pending text belongs to the formatting of the group
        // that is closing.
        flush();
        if (states_.back().skip && inColourTable_) inColourTable_ = false;
        states_.pop_back();
        if (states_.empty()) return true;  // the end of the outermost group
      } else if (c == '\\') {
        controlWord();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        if (inColourTable_) {
          if (c == ';') {
            // An entry with no components stays an invalid colour. "{\colortbl;\red255;}" gives an
            // invalid entry 0 and red as entry 1, so \cf1 is red.
            colours_.push_back(pending_);
            pending_ = QColor();
          }
        } else if (!states_.back().skip) {
          // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where
          // char is signed: 0xE9 must become U+00E9, not U+FFE9.
          text_ += QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
        }
      }
    }
    flush();
    return false;  // groups left open
  }

 private:
  void controlWord() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\\': case '{': case '}': addChar(QChar::fromLatin1(c)); break;
        case '~': addChar(QChar(0x00A0)); break;
        case '_': addChar(QChar(0x2011)); break;
        case '\'': {
          const QByteArray hex = in_.mid(pos_, 2);
          pos_ += 2;
          bool ok = false;
          const int code = hex.toInt(&ok, 16);
          if (ok) addChar(QChar(static_cast<char16_t>(code)));
          break;
        }
        case '*': states_.back().skip = true; break;
        // Before "\r\n" the '\r' makes the paragraph and run() then passes over the '\n', so there
        // is one break, not two.
        case '\r': case '\n': paragraph(); break;
        default: break;  // "\-" optional hyphen and others
      }
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    const QByteArray word = in_.mid(start, pos_ - start);
    bool hasParam = false;
    int param = 0;
    const qsizetype numberStart = pos_;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      ++pos_;
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) &&
             pos_ - numberStart < 10)
        ++pos_;
      // A number too large for an int, such as 9999999999, fails here and leaves hasParam false
      // and param 0.
      param = in_.mid(numberStart, pos_ - numberStart).toInt(&hasParam);
    }
    // One space ends the control word and is not text; a second one is.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    apply(word, hasParam, param);
  }

  void apply(const QByteArray& w, bool hasParam, int param) {
    GroupState& s = states_.back();
    // A switch without a number turns on: \b and \b1 start bold, \b0 ends it.
    const bool on = !hasParam || param != 0;
    static const char* const kSkipped[] = {"fonttbl", "stylesheet", "info", "pict", "header",
                                           "footer", "object", "generator", "listtable",
                                           "listoverridetable", "filetbl", "rsidtbl", "xmlnstbl"};
    for (const char* d : kSkipped)
      if (w == d) {
        // Groups nested inside copy the flag, so everything down to the matching brace stays
        // silent.
        s.skip = true;
        return;
      }
    if (w == "colortbl") {
      s.skip = true;
      inColourTable_ = true;
      colours_.clear();
      pending_ = QColor();
      return;
    }
    if (inColourTable_) {
      // The first word of an entry makes it valid, starting from black, so components not named
      // count as 0.
      if (!pending_.isValid()) pending_ = QColor(0, 0, 0);
      const int v = std::clamp(param, 0, 255);
      if (w == "red") pending_.setRed(v);
      else if (w == "green") pending_.setGreen(v);
      else if (w == "blue") pending_.setBlue(v);
      return;
    }
    if (w == "par") { paragraph(); return; }
    if (w == "line") { addChar(QChar(QChar::LineSeparator)); return; }
    if (w == "tab") { addChar(QLatin1Char('\t')); return; }
    if (w == "u" && hasParam) {
      addChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
      skipFallback(s.unicodeSkip);
      return;
    }
    if (w == "uc" && hasParam) { s.unicodeSkip = std::clamp(param, 0, 8); return; }
    // Formatting changes end the run of text written so far.
    flush();
    if (w == "b") s.bold = on;
    else if (w == "i") s.italic = on;
    else if (w == "ul") s.underline = on;
    else if (w == "ulnone") s.underline = false;
    else if (w == "fs" && hasParam) s.halfPoints = std::clamp(param, 2, 400);
    else if (w == "cf" && hasParam) s.colour = param;
    else if (w == "plain") {
      s.bold = s.italic = s.underline = false;
      s.halfPoints = 24;
      s.colour = 0;
    } else if (w == "pard") s.align = Qt::AlignLeft;
    else if (w == "qc") s.align = Qt::AlignHCenter;
    else if (w == "qr") s.align = Qt::AlignRight;
    else if (w == "qj") s.align = Qt::AlignJustify;
    else if (w == "ql") s.align = Qt::AlignLeft;
  }

  void skipFallback(int count) {
    for (int i = 0; i < count && pos_ < in_.size(); ++i) {
      if (in_[pos_] == '\\' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\'') pos_ += 4;
      else if (in_[pos_] == '{' || in_[pos_] == '}') break;
      else ++pos_;
    }
  }

  void addChar(QChar c) {
    if (!states_.back().skip && !inColourTable_) text_ += c;
  }

  void paragraph() {
    if (states_.back().skip) return;
    flush();
    QTextBlockFormat block;
    block.setAlignment(states_.back().align);
    // Set once more at the paragraph's end, because the alignment may have changed since flush()
    // last wrote text, or the paragraph may be empty.
    cursor_.setBlockFormat(block);
    cursor_.insertBlock();
    cursor_.setBlockFormat(block);
  }

  // Needs no check for skipped groups, as such text never gets into text_. Does nothing when no
  // text is pending, so callers may call it freely.
  void flush() {
    if (text_.isEmpty()) return;
    const GroupState& s = states_.back();
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontPointSize(s.halfPoints / 2.0);
    // Colour 0, a number beyond the table and an entry without components all leave the default
    // text colour.
    if (s.colour > 0 && s.colour < static_cast<int>(colours_.size()) && colours_[s.colour].isValid())
      f.setForeground(colours_[s.colour]);
    QTextBlockFormat block = cursor_.blockFormat();
    if (block.alignment() != s.align) {
      block.setAlignment(s.align);
      cursor_.setBlockFormat(block);
    }
    cursor_.insertText(text_, f);
    text_.clear();
  }

  const QByteArray& in_;
  QTextDocument& document_;
  QTextCursor cursor_;
  qsizetype pos_ = 0;
  // The last element is the current group. Never empty between the first brace and the one that
  // closes it, which states_.back() relies on everywhere.
  std::vector<GroupState> states_;
  std::vector<QColor> colours_;
  QColor pending_;
  bool inColourTable_ = false;
  QString text_;
};
}  // namespace

bool ReadRichText(const QByteArray& rtf, QTextDocument& document) {
  Reader reader(rtf, document);
  return reader.run();
}
