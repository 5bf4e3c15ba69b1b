#pragma once
// The lines of a text page, held as one text in which every line ends with a zero character.
// No line holds one: the game file ends each line with a zero byte, and a line appended here is
// cut at its first zero. A page of many short lines then costs what its characters cost rather
// than a string each, whatever a file claims.
#include "ArrayHelpers.h"

#include <QString>
#include <QStringView>
#include <initializer_list>

class PageLines {
 public:
  PageLines() = default;
  PageLines(std::initializer_list<QString> lines);
  explicit PageLines(const DynamicArray<QString>& lines);

  qsizetype size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Appends a line, up to its first zero character.
  void append(QStringView line);
  void clear();
  // Gives back the room that appending left beyond the characters held.
  void squeeze() { text_.squeeze(); }
  DynamicArray<QString> toList() const;
  // Every line followed by its zero character: the lines as the game file stores them.
  const QString& terminated() const { return text_; }

  bool operator==(const PageLines& other) const = default;

 private:
  QString text_;
  qsizetype count_ = 0;
};
