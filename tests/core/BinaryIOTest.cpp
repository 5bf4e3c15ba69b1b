/*
 * Pins down the byte format that the read and write primitives share: big-endian and base-250
 * numbers, zero-ended one-byte texts, paths and text lines. Write tests run a callback on a
 * temporary file and compare the bytes left after closing; read tests lay out bytes first and
 * check both the values and where the stream stands afterwards. Texts that do not fit the format
 * fail the stream and are reported to the innermost live watch, so a watch has to be created
 * before the write it observes. The last tests cover position tracking through the stream buffer
 * and errors that surface late.
 */
#include "BinaryIO.h"
#include "TestSupport.h"

#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

namespace {
// Writes through the primitives into a file and returns its bytes.
QByteArray Written(const std::function<void(FILE*)>& write) {
  TempFolder dir;
  const QString path = dir.file("w.bin");
  FILE* f = OpenFileStream(path, "wb");
  EXPECT_NE(f, nullptr);
  write(f);
  // Closing flushes the stream buffer; read any earlier, the file could still lack the last bytes.
  std::fclose(f);
  return ReadAllBytes(path);
}

// Opens a temporary file holding `bytes` for reading; the folder outlives the stream.
struct ReadFixture {
  TempFolder dir;
  FILE* f = nullptr;
  explicit ReadFixture(const QByteArray& bytes) {
    WriteAllBytes(dir.file("r.bin"), bytes);
    f = OpenFileStream(dir.file("r.bin"), "rb");
  }
  // The destructor body runs before the members are destroyed, so the stream is closed while its
  // folder still exists.
  ~ReadFixture() {
    if (f) std::fclose(f);
  }
};
}  // namespace

TEST(BinaryIO, BigEndianIntBytes) {
  struct Case { int32_t value; const char* bytes; };
  // 300 is 1 x 256 + 44, hence 01 2C at the end; negative values are stored in two's complement.
  for (const Case& c : {Case{-2, "FF FF FF FE"}, Case{300, "00 00 01 2C"},
                        Case{0x7FFFFFFF, "7F FF FF FF"}, Case{INT32_MIN, "80 00 00 00"}}) {
    EXPECT_EQ(Written([&](FILE* f) { WriteBigEndianInt(f, c.value); }), Hex(c.bytes)) << c.value;
    ReadFixture r(Hex(c.bytes));
    EXPECT_EQ(ReadBigEndianInt(r.f), c.value);
  }
}

TEST(BinaryIO, ByteKeepsLowEightBits) {
  EXPECT_EQ(Written([](FILE* f) {
              WriteByte(f, 0x1FE);
              WriteByte(f, -1);
              WriteByte(f, 7);
            }),
            Hex("FE FF 07"));
}

TEST(BinaryIO, StringsAreEightBitAndNulEnded) {
  const QString cafe = QStringLiteral("Caf\u00e9");
  EXPECT_EQ(Written([&](FILE* f) { WriteString(f, cafe); }), Hex("43 61 66 E9 00"));
  EXPECT_EQ(Written([](FILE* f) { WriteString(f, QString()); }), Hex("00"));
  // The limit counts characters without the closing zero, which is still added. A limit beyond the
  // text, as in the next case, pads nothing.
  EXPECT_EQ(Written([](FILE* f) { WriteString(f, QStringLiteral("abcdef"), 3); }), Hex("61 62 63 00"));
  EXPECT_EQ(Written([](FILE* f) { WriteString(f, QStringLiteral("ab"), 9); }), Hex("61 62 00"));

  ReadFixture r(Hex("43 61 66 E9 00 00"));
  EXPECT_EQ(ReadString(r.f), cafe);
  EXPECT_EQ(ReadString(r.f), QString());
  // The second zero byte was the whole of the empty string, so nothing is left to read.
  EXPECT_EQ(ReadByte(r.f), -1);
}

// A text the files cannot keep is written neither cut ("Ā" would store a zero byte that ends
// it early) nor changed ("Ω" would come back as "©"): it is refused, the stream fails, and the
// innermost watch names it.
TEST(BinaryIO, TextsTheFilesCannotKeepAreRefusedWhole) {
  // The texts cover the different ways to fail: a unit whose low byte is zero (U+0100, U+4E00,
  // U+3000), one whose low byte is another character (U+03A9), a zero inside the text, and a
  // surrogate pair.
  const QString texts[] = {
      QStringLiteral("\u0100 team"), QStringLiteral("a\u4E00b"), QStringLiteral("x\u3000y"),
      QStringLiteral("\u03A9mega"),  QString(QStringLiteral("ab")) + QChar(0) + QStringLiteral("cd"),
      QStringLiteral("face \U0001F600"),
  };
  for (const QString& text : texts) {
    RefusedTextWatch watch;
    bool failed = false;
    const QByteArray bytes = Written([&](FILE* f) {
      WriteString(f, QStringLiteral("ok"));
      WriteString(f, text);
      // The error flag belongs to the stream, so it is read here, before Written closes it.
      failed = std::ferror(f) != 0;
    });
    EXPECT_TRUE(failed) << text.toStdString();
    // The text written before the refusal stays complete with its zero; the refused one leaves no
    // byte at all.
    EXPECT_EQ(bytes, Hex("6F 6B 00")) << text.toStdString();
    EXPECT_TRUE(watch.refused());
    EXPECT_EQ(watch.text(), text);
  }
}

TEST(BinaryIO, LatinOneTextsAreWrittenByteForByte) {
  RefusedTextWatch watch;
  // Control codes and 0x80 pass too: the rule is only that each unit lies between 1 and 0xFF.
  const QString text = QStringLiteral("\u00E9 \u00DF \u00FF\u0001\u007F\u0080 long enough");
  const QByteArray bytes = Written([&](FILE* f) { WriteString(f, text); });
  EXPECT_EQ(bytes, text.toLatin1() + QByteArray(1, '\0'));
  EXPECT_FALSE(watch.refused());
  ReadFixture r(bytes);
  EXPECT_EQ(ReadString(r.f), text);
}

// The check takes the units four at a time: a bad unit is found at every place, in the blocks
// and in the tail.
TEST(BinaryIO, FileTextCheckFindsABadUnitAnywhere) {
  for (char16_t bad : {u'\u0000', u'\u0100', u'\u3000', u'\u4E00', u'\uFF41', char16_t(0xD83D)}) {
    // Lengths 1 to 11 run from a tail alone to two full blocks of four with a tail of three.
    for (int length = 1; length <= 11; ++length) {
      for (int at = 0; at < length; ++at) {
        // 0xFF is the largest unit accepted, so the text passes until one unit is replaced.
        QString text(length, QChar(0xFF));
        EXPECT_TRUE(IsFileText(text));
        text[at] = QChar(bad);
        EXPECT_FALSE(IsFileText(text)) << int(bad) << " at " << at << " of " << length;
      }
    }
  }
  EXPECT_TRUE(IsFileText(QString()));
}

TEST(BinaryIO, RefusalFailsTheWriteWithTheFirstTextRefused) {
  RefusedTextWatch outer;
  {
    RefusedTextWatch inner;
    Written([](FILE* f) {
      WriteString(f, QStringLiteral("\u0100 first"));
      WriteString(f, QStringLiteral("\u0100 second"));
    });
    // The second refusal must not overwrite the first, which is the one that broke the file.
    EXPECT_EQ(inner.text(), QStringLiteral("\u0100 first"));
  }
  // Both refusals went to the inner watch alone; they are not passed on to the outer one when it
  // ends.
  EXPECT_FALSE(outer.refused());
}

TEST(BinaryIO, PathsKeepTheirBareNameWhenTheirFoldersCannotBeKept) {
  RefusedTextWatch watch;
  EXPECT_EQ(Written([](FILE* f) { WritePathString(f, QStringLiteral("C:\\Maps\\Caf\u00e9.qm3")); }),
            QByteArray("C:\\Maps\\Caf\xE9.qm3", 16) + QByteArray(1, '\0'));
  // The folder cannot be stored but the name can, so only what follows the last separator is
  // written. Both slash and backslash count as separators, as the next case shows.
  EXPECT_EQ(Written([](FILE* f) { WritePathString(f, QStringLiteral("/home/\u4E00/maps/a.qm3")); }),
            QByteArray("a.qm3") + QByteArray(1, '\0'));
  EXPECT_EQ(Written([](FILE* f) { WritePathString(f, QStringLiteral("D:\\\u0100\\b.tst")); }),
            QByteArray("b.tst") + QByteArray(1, '\0'));
  // Falling back to the bare name is not a refusal, so the watch is still empty here.
  EXPECT_FALSE(watch.refused());
  EXPECT_EQ(Written([](FILE* f) { WritePathString(f, QStringLiteral("/maps/\u0100.qm3")); }), QByteArray());
  // The watch names the bare name that failed, not the full path that was passed in.
  EXPECT_EQ(watch.text(), QStringLiteral("\u0100.qm3"));
  // The writers that must bring what they name by a bare name beside their file ask the same rule.
  EXPECT_EQ(HowPathIsStored(QStringLiteral("C:\\Maps\\Caf\u00e9.qm3")), StoredPathForm::Whole);
  EXPECT_EQ(HowPathIsStored(QStringLiteral("/home/\u4E00/maps/a.qm3")), StoredPathForm::BareName);
  EXPECT_EQ(HowPathIsStored(QStringLiteral("D:\\\u0100\\b.tst")), StoredPathForm::BareName);
  EXPECT_EQ(HowPathIsStored(QStringLiteral("/maps/\u0100.qm3")), StoredPathForm::Refused);
}

TEST(BinaryIO, ByteTextsAndZeroEndedTextsRefuseWhatWouldEndThemEarly) {
  EXPECT_EQ(Written([](FILE* f) { WriteByteString(f, QByteArray("Caf\xE9")); }), Hex("43 61 66 E9 00"));
  // Here zeros inside the text are legal: each one ends a line and is written as a single byte.
  EXPECT_EQ(Written([](FILE* f) {
              WriteZeroEndedTexts(f, QString(QStringLiteral("a\u00e9")) + QChar(0) + QStringLiteral("b") + QChar(0));
            }),
            Hex("61 E9 00 62 00"));
  RefusedTextWatch watch;
  EXPECT_EQ(Written([](FILE* f) { WriteByteString(f, QByteArray("a\0b", 3)); }), QByteArray());
  EXPECT_EQ(watch.text(), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
  // A second watch, now the innermost, because the first one already holds a text and keeps it.
  RefusedTextWatch lines;
  // The lines are checked before the first is written: "one" would fit, yet it is not stored
  // either, and the watch gets just the bad line.
  EXPECT_EQ(Written([](FILE* f) {
              WriteZeroEndedTexts(f, QString(QStringLiteral("one")) + QChar(0) + QStringLiteral("t\u0100o") +
                                         QChar(0) + QStringLiteral("three") + QChar(0));
            }),
            QByteArray());
  EXPECT_EQ(lines.text(), QStringLiteral("t\u0100o"));
}

TEST(BinaryIO, ReadStringStopsAtItsLimitLeavingTheZeroByte) {
  QByteArray bytes(30000, 'x');
  bytes.append('\0');
  bytes.append('y');
  ReadFixture r(bytes);
  // The default limit is 30000 characters. Reaching it ends the read before the zero is consumed,
  // so the next reader meets that zero first.
  EXPECT_EQ(ReadString(r.f).size(), 30000);
  EXPECT_EQ(ReadByte(r.f), 0);
  EXPECT_EQ(ReadByte(r.f), 'y');

  ReadFixture shortLimit(Hex("61 62 63 00"));
  EXPECT_EQ(ReadString(shortLimit.f, 2), QStringLiteral("ab"));
  EXPECT_EQ(ReadByte(shortLimit.f), 0x63);
}

// The byte string reader gives exactly ReadString's characters as bytes, and hands back the
// given name itself (no copy) when the stored one equals it.
TEST(BinaryIO, ByteStringsAreReadStringsBytesAndShareAnEqualName) {
  const QByteArray font("Arial");
  // "Ariel" has the length of the shared name but differs inside, 30005 bytes run past the read
  // limit, and the last case holds a zero in its middle.
  const QByteArray cases[] = {QByteArray("Arial"), QByteArray("Ariel"), QByteArray(),
                              QByteArray("Caf\xe9 \xff"), QByteArray(30005, 'x'), QByteArray("Arial\0tail", 10)};
  for (const QByteArray& stored : cases) {
    QByteArray bytes = stored;
    bytes.append('\0');
    // Bytes behind the zero show where each reader stopped: normally at 'n', at 't' after the
    // inner zero, and at another 'x' when the limit cut the string.
    bytes.append("next");
    ReadFixture asString(bytes);
    const QByteArray expected = ReadString(asString.f).toLatin1();
    const int afterString = ReadByte(asString.f);
    ReadFixture asBytes(bytes);
    const QByteArray got = ReadByteString(asBytes.f, font);
    EXPECT_EQ(got, expected) << stored.left(20).toStdString();
    EXPECT_EQ(ReadByte(asBytes.f), afterString) << stored.left(20).toStdString();
    // Equal data pointers mean one shared buffer, so this checks sharing in both directions: the
    // same buffer for an equal name, a separate one otherwise.
    EXPECT_EQ(got.constData() == font.constData(), expected == font) << stored.left(20).toStdString();
  }
  // Cut off by the end of the file.
  ReadFixture cut(Hex("61 62"));
  EXPECT_EQ(ReadByteString(cut.f), QByteArray("ab"));
}

TEST(BinaryIO, StringCutOffByEndOfFileEndsThere) {
  ReadFixture r(Hex("61 62"));
  EXPECT_EQ(ReadString(r.f), QStringLiteral("ab"));
}

TEST(BinaryIO, CString) {
  const char xyz[] = "xyz";
  EXPECT_EQ(Written([&](FILE* f) { WriteCString(f, xyz, -1); }), Hex("78 79 7A 00"));
  // An explicit length writes exactly that many bytes and no closing zero; -1 writes the whole
  // string with it.
  EXPECT_EQ(Written([&](FILE* f) { WriteCString(f, xyz, 2); }), Hex("78 79"));
}

TEST(BinaryIO, Base250) {
  // Two base-250 digits, high one first: 249 x 250 + 249 = 62499, the largest value they hold.
  EXPECT_EQ(Written([](FILE* f) { WriteBase250Short(f, 62499); }), Hex("F9 F9"));
  EXPECT_EQ(Written([](FILE* f) { WriteBase250Short(f, 250); }), Hex("01 00"));
  ReadFixture r(Hex("F9 F9 01 00 01 02 03 04"));
  EXPECT_EQ(ReadBase250Short(r.f), 62499);
  EXPECT_EQ(ReadBase250Short(r.f), 250);
  // 1 x 15625000 + 2 x 62500 + 3 x 250 + 4 = 15750754.
  EXPECT_EQ(ReadBase250Int(r.f), 15750754);
}

TEST(BinaryIO, Base250IntWithLargeFirstByteWrapsLikeA32BitValue) {
  // 249 x 15625000 alone is past the largest int.
  ReadFixture r(Hex("F9 F9 F9 F9 8A 00 00 00"));
  // The sum 3906249999 wraps to -388717297, which is why the expected values are unsigned and then
  // cast.
  EXPECT_EQ(ReadBase250Int(r.f), static_cast<int32_t>(3906249999u));
  EXPECT_EQ(ReadBase250Int(r.f), static_cast<int32_t>(2156250000u));
}

TEST(BinaryIO, EndOfFileValues) {
  ReadFixture empty(QByteArray{});
  EXPECT_EQ(ReadByte(empty.f), -1);
  // Each missing byte counts as -1: -(16777216 + 65536 + 256 + 1). The bytes FE FE FE FF give the
  // same number, so the value alone does not reveal the end of the file.
  EXPECT_EQ(ReadBigEndianInt(empty.f), -16843009);
  EXPECT_TRUE(std::feof(empty.f));
  // In the two-digit reader a missing byte counts as 255, so 255 x 250 + 255 = 64005; the
  // four-digit reader below takes it as -1.
  EXPECT_EQ(ReadBase250Short(empty.f), 64005);
  EXPECT_EQ(ReadBase250Int(empty.f), -15687751);
}

TEST(BinaryIO, HandleReadersMatchStreamReaders) {
  TempFolder dir;
  const QByteArray bytes = Hex("FF FF FF FE 43 61 66 E9 00 F9 F9");
  WriteAllBytes(dir.file("h.bin"), bytes);
  const int h = ::open(QFile::encodeName(dir.file("h.bin")).constData(), O_RDONLY);
  ASSERT_GE(h, 0);
  EXPECT_EQ(ReadBigEndianIntFromHandle(h), -2);
  // The three reads share one file position, so the string reader may not take bytes past its zero
  // or the last number would be lost.
  EXPECT_EQ(ReadStringFromHandle(h), QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(ReadBase250ShortFromHandle(h), 62499);
  ::close(h);
}

TEST(BinaryIO, ReadTextLinesKeepsLineEnds) {
  TempFolder dir;
  struct Case { const char* bytes; std::vector<QString> lines; };
  const std::vector<Case> cases = {
      {"61 0D 0A 62 0D 0A", {QStringLiteral("a\r\n"), QStringLiteral("b\r\n")}},
      {"61 0A 62", {QStringLiteral("a\n"), QStringLiteral("b")}},
      {"", {}},
  };
  for (const Case& c : cases) {
    WriteAllBytes(dir.file("t.txt"), Hex(c.bytes));
    // The old entry proves that the list is replaced and not appended to, also when the file is
    // empty or, further down, missing.
    std::vector<QString> lines{QStringLiteral("stale")};
    ReadTextLines(dir.file("t.txt"), lines);
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
  std::vector<QString> lines{QStringLiteral("stale")};
  ReadTextLines(dir.file("missing.txt"), lines);
  EXPECT_TRUE(lines.empty());
}

TEST(BinaryIO, LongLinesSplitIntoPiecesOf1023) {
  TempFolder dir;
  QByteArray line(2500, 'q');
  line.append('\n');
  WriteAllBytes(dir.file("long.txt"), line);
  std::vector<QString> lines;
  ReadTextLines(dir.file("long.txt"), lines);
  // Stops the test here if the count is wrong, since the lines below index all three pieces.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 1023);
  EXPECT_EQ(lines[1].size(), 1023);
  // 2500 - 2 x 1023 = 454. Only the last piece carries the line end, so a piece without one may
  // continue in the next entry.
  EXPECT_EQ(lines[2], QString(454, QLatin1Char('q')) + QLatin1Char('\n'));
}

TEST(BinaryIO, FileSizeAndBytesLeft) {
  TempFolder dir;
  WriteAllBytes(dir.file("e.bin"), QByteArray{});
  EXPECT_EQ(FileSizeOf(dir.file("e.bin")), 0);
  // -1 keeps a missing file apart from an empty one, whose size is 0.
  EXPECT_EQ(FileSizeOf(dir.file("none.bin")), -1);
  ReadFixture r(Hex("01 02 03 04 05"));
  EXPECT_EQ(BytesLeft(r.f), 5);
  ReadByte(r.f);
  EXPECT_EQ(BytesLeft(r.f), 4);
  // Asking for the bytes left must not move the stream: the second byte is still next.
  EXPECT_EQ(ReadByte(r.f), 2);
}

TEST(BinaryIO, OpenFileStreamMissingGivesNull) {
  TempFolder dir;
  EXPECT_EQ(OpenFileStream(dir.file("no/such/file"), "rb"), nullptr);
  EXPECT_EQ(OpenFileStream(QString(), "rb"), nullptr);
}

TEST(BinaryIO, PositionsHoldAcrossTheStreamBuffer) {
  TempFolder dir;
  QByteArray bytes(700000, '\0');
  // The i / 256 term shifts the pattern from block to block (byte 0 is 0, byte 256 is 1), so a
  // read that lands one block off is noticed.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  WriteAllBytes(dir.file("big.bin"), bytes);
  ReadFixture r(bytes);
  for (int i = 0; i < 300001; ++i) ReadByte(r.f);
  EXPECT_EQ(std::ftell(r.f), 300001);
  EXPECT_EQ(BytesLeft(r.f), 700000 - 300001);
  EXPECT_EQ(ReadByte(r.f), static_cast<unsigned char>(bytes[300001]));
  ASSERT_EQ(std::fseek(r.f, 5, SEEK_SET), 0);
  EXPECT_EQ(BytesLeft(r.f), 700000 - 5);
  // Four bytes from offset 5 leave the position at 9, as the next check expects.
  EXPECT_EQ(ReadBigEndianInt(r.f), static_cast<int32_t>(qFromBigEndian<quint32>(bytes.constData() + 5)));
  EXPECT_EQ(BytesLeft(r.f), 700000 - 9);
  // Seeks inside and outside the buffered part: the bytes left follow every one.
  for (long at : {650000L, 12L, 699999L, 300000L, 0L}) {
    ASSERT_EQ(std::fseek(r.f, at, SEEK_SET), 0);
    EXPECT_EQ(BytesLeft(r.f), 700000 - at) << at;
    EXPECT_EQ(ReadByte(r.f), static_cast<unsigned char>(bytes[int(at)])) << at;
    EXPECT_EQ(BytesLeft(r.f), 700000 - at - 1) << at;
  }
  ASSERT_EQ(std::fseek(r.f, -10, SEEK_END), 0);
  EXPECT_EQ(BytesLeft(r.f), 10);
}

TEST(BinaryIO, BytesLeftBetweenEveryReadAcrossTheStreamBuffer) {
  // Readers that check the bytes left before each value, over more than one buffer's worth.
  constexpr int kValues = 100000;
  QByteArray bytes;
  for (int i = 0; i < kValues; ++i) {
    const quint32 be = qToBigEndian<quint32>(static_cast<quint32>(i * 3 + 1));
    bytes.append(reinterpret_cast<const char*>(&be), 4);
  }
  ReadFixture r(bytes);
  int read = 0;
  // Gathers the results of 200000 comparisons into one flag, so that a fault gives one failure and
  // not a flood.
  bool allMatch = true;
  while (BytesLeft(r.f) >= 4) {
    allMatch = allMatch && BytesLeft(r.f) == int64_t(kValues - read) * 4;
    allMatch = allMatch && ReadBigEndianInt(r.f) == read * 3 + 1;
    ++read;
  }
  EXPECT_TRUE(allMatch);
  EXPECT_EQ(read, kValues);
  EXPECT_EQ(BytesLeft(r.f), 0);
  EXPECT_EQ(ReadByte(r.f), -1);
}

TEST(BinaryIO, BytesLeftOnAStreamBeingWritten) {
  TempFolder dir;
  FILE* f = OpenFileStream(dir.file("w.bin"), "wb");
  ASSERT_NE(f, nullptr);
  WriteBigEndianInt(f, 7);
  // The position is at the end of what was written, so nothing is left, whether or not the bytes
  // have reached the disk.
  EXPECT_EQ(BytesLeft(f), 0);
  WriteBigEndianInt(f, 8);
  ASSERT_EQ(std::fseek(f, 2, SEEK_SET), 0);
  // Eight bytes written, position 2: the count includes bytes written before the seek.
  EXPECT_EQ(BytesLeft(f), 6);
  std::fclose(f);
  // Neither the seek nor the question about the bytes left may damage what was already written.
  EXPECT_EQ(ReadAllBytes(dir.file("w.bin")), Hex("00 00 00 07 00 00 00 08"));
}

TEST(BinaryIO, WriteFailureIsSeenWhenTheStreamIsClosed) {
  FILE* f = OpenFileStream(QStringLiteral("/dev/full"), "wb");
  if (!f) GTEST_SKIP() << "no /dev/full here";
  // These 4000 bytes may all fit in the stream buffer, so the writes can seem to succeed and the
  // full device shows only when closing flushes them. Writers therefore have to check the result
  // of the close.
  for (int i = 0; i < 1000; ++i) WriteBigEndianInt(f, i);
  EXPECT_NE(std::fclose(f), 0);
}
