// The rich text (RTF) reader of the help pages.
#include "FuzzSupport.h"
#include "RichTextReader.h"

#include <QFile>
#include <QTextDocument>

void WriteFuzzSeeds(const QString& folder) {
  // There is no rich-text writer: the seeds are the constructs the help pages use.
  const char* const pages[] = {
      R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\pard\qc\b Title\b0\par
\pard\ql\fs20 Plain \i italic\i0  \ul under\ulnone  \cf1 red\cf0\tab tab\line next\par})",
      R"({\rtf1{\*\generator x;}{\info{\title t}}\pard\qr\fs32 Right {\b bold {\i both}} end\par
{\pict\pngblip 89504e47}\'e9\u233?\par})",
      R"({\rtf1\pard\qj justified\par\pard\ri0\li720 indented \\ \{ \} \~ \- \_\par})",
  };
  int number = 0;
  for (const char* page : pages) {
    QFile file(folder + QStringLiteral("page%1.rtf").arg(++number));
    if (file.open(QIODevice::WriteOnly)) file.write(page);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTextDocument document;
  const auto* text = reinterpret_cast<const char*>(data);
  ReadRichText(QByteArray::fromRawData(text, qsizetype(size)), document);
  return 0;
}
