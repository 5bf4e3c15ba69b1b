/*
 * Feeds short RTF strings to ReadRichText and checks the QTextDocument it fills, along with the
 * true or false it returns. Runs flattens a document into stretches of one format, so formats can
 * be looked up by their text. Damaged input must return false, yet may leave text behind.
 */
#include "RichTextReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {
// The formatted runs of a document: text and its character format, block by block.
struct TextRun {
  QString text;
  QTextCharFormat format;
};
std::vector<TextRun> Runs(const QTextDocument& d) {
  std::vector<TextRun> runs;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) runs.push_back({it.fragment().text(), it.fragment().charFormat()});
  return runs;
}
}  // namespace

TEST(RichTextReader, ParagraphsAndCharacterFormats) {
  QTextDocument d;
  ASSERT_TRUE(ReadRichText(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "\\pard\\qc\\b\\fs32 Title\\b0\\par\n"
      "\\pard\\fs20 plain {\\i italic} {\\ul under\\ulnone  line} \\cf1 red\\cf2  navy\\cf0 \\par\n"
      "tab\\tab x\\line y \\'e9t\\'e9 \\{braces\\} back\\\\slash}",
      d));
  // Two \par make three blocks; the raw newlines after them add no text, and \line breaks within a
  // block.
  EXPECT_EQ(d.blockCount(), 3);
  EXPECT_EQ(d.begin().text(), QStringLiteral("Title"));
  EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(d.begin().next().text(), QStringLiteral("plain italic under line red navy"));
  EXPECT_EQ(d.lastBlock().text(),
            QStringLiteral("tab\tx") + QChar(QChar::LineSeparator) + QStringLiteral("y \u00e9t\u00e9 {braces} back\\slash"));

  const std::vector<TextRun> runs = Runs(d);
  // Matches a run's whole text, spaces included; a miss fails the test but lets the later checks
  // run.
  auto find = [&](const char* text) -> QTextCharFormat {
    for (const TextRun& r : runs)
      if (r.text == QLatin1String(text)) return r.format;
    ADD_FAILURE() << "no run " << text;
    return {};
  };
  EXPECT_EQ(find("Title").fontWeight(), QFont::Bold);
  // \fs counts half points: 32 gives 16, 20 gives 10.
  EXPECT_EQ(find("Title").fontPointSize(), 16.0);
  EXPECT_EQ(find("plain ").fontWeight(), QFont::Normal);
  EXPECT_EQ(find("plain ").fontPointSize(), 10.0);
  EXPECT_TRUE(find("italic").fontItalic());
  EXPECT_FALSE(find("plain ").fontItalic());
  EXPECT_TRUE(find("under").fontUnderline());
  EXPECT_FALSE(find(" line ").fontUnderline());
  // The colour table's lone leading semicolon is entry 0, so \cf1 is red.
  EXPECT_EQ(find("red").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(find(" navy").foreground().color(), QColor(0, 0, 128));
}

TEST(RichTextReader, HiddenGroupsAndUnicode) {
  QTextDocument d;
  ASSERT_TRUE(ReadRichText("{\\rtf1{\\*\\generator Writer;}{\\info{\\title T}}\\uc1 a\\u8364?b}", d));
  EXPECT_EQ(d.toPlainText(), QStringLiteral("a\u20acb"));
}

TEST(RichTextReader, DamagedTextIsRefusedWithoutHarm) {
  QTextDocument d;
  EXPECT_FALSE(ReadRichText("plain text", d));
  EXPECT_FALSE(ReadRichText("{\\rtf1 open {\\b group", d));
  // Text read before the missing braces stays.
  EXPECT_EQ(d.toPlainText(), QStringLiteral("open group"));
  EXPECT_FALSE(ReadRichText("{\\rtf1 \\'", d));
  EXPECT_FALSE(ReadRichText("{\\rtf1 \\fs99999999999999999999 x\\", d));
  // The outer group's closing brace ends the text; what follows is no error.
  EXPECT_TRUE(ReadRichText("{\\rtf1 x}} extra", d));
}
