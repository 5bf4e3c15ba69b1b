// The counting reader takes texts, fixed runs and lists whole from the stream's buffer where
// they are there whole, and value by value otherwise: both ways must give the same values, the
// same positions and the same verdict on a file cut short.
#include "BoundedReader.h"
#include "SmallBufferStream.h"
#include "TestSupport.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

namespace {

void AddBe32(QByteArray& bytes, int32_t v) {
  const quint32 be = qToBigEndian(static_cast<quint32>(v));
  bytes.append(reinterpret_cast<const char*>(&be), 4);
}

// The file the readings below expect, and where each reading ends.
QByteArray Sample() {
  QByteArray b;
  b.append("Armoured Infantry\0", 18);
  b.append('\0');                                  // empty text
  b.append(QByteArray(40, 'x')).append('\0');      // longer than the smallest buffers
  b.append("\xE9t\xE9\0", 4);                      // bytes above 127
  AddBe32(b, -7);
  for (int v : {1, 2, 3}) AddBe32(b, v);           // a run of 12 bytes
  AddBe32(b, 3);                                   // a list of three
  for (int v : {10, -20, 30}) AddBe32(b, v);
  AddBe32(b, 0);                                   // an empty list
  b.append("abcdef\0", 7);                         // read with a limit of 4 characters
  b.append('\x81');
  return b;
}

// Reads Sample() and checks every value; `where` collects the position after each reading.
bool ReadSample(BoundedReader& in, std::vector<long>& where, FILE* f) {
  bool same = true;
  const auto at = [&] { where.push_back(std::ftell(f)); };
  same &= in.string() == QStringLiteral("Armoured Infantry");
  at();
  const QString empty = in.string();
  same &= empty.isEmpty() && empty.isNull();
  at();
  same &= in.string() == QString(40, QLatin1Char('x'));
  at();
  same &= in.string() == QString::fromUtf8("\xC3\xA9t\xC3\xA9");
  at();
  same &= in.be32() == -7;
  at();
  const unsigned char* run = in.run(12);
  same &= run && BigEndianAt(run) == 1 && BigEndianAt(run + 4) == 2 && BigEndianAt(run + 8) == 3;
  at();
  DynamicArray<int> list{5};
  in.intList(list);
  same &= list == DynamicArray<int>{10, -20, 30};
  at();
  in.intList(list);
  same &= list.empty();
  at();
  same &= in.string(4) == QStringLiteral("abcd");
  at();
  same &= in.string() == QStringLiteral("ef");
  at();
  same &= in.byte() == 0x81;
  at();
  return same && in.ok();
}

}  // namespace

TEST(BoundedReader, ReadsTheSameWhereverTheStreamBufferEnds) {
  TempFolder dir;
  const QByteArray bytes = Sample();
  WriteAllBytes(dir.file("r.bin"), bytes);
  std::vector<long> expected;
  {
    FILE* f = OpenFileStream(dir.file("r.bin"), "rb");
    ASSERT_NE(f, nullptr);
    BoundedReader in(f);
    EXPECT_TRUE(ReadSample(in, expected, f));
    EXPECT_EQ(in.left(), 0);
    std::fclose(f);
  }
  EXPECT_EQ(expected.back(), bytes.size());
  // Every buffer size from none to more than the file: texts, runs and lists fall across its
  // end at every place.
  for (size_t size = 0; size <= size_t(bytes.size()) + 1; ++size) {
    SmallBufferStream s(dir.file("r.bin"), size);
    ASSERT_NE(s.f, nullptr);
    BoundedReader in(s.f);
    std::vector<long> where;
    EXPECT_TRUE(ReadSample(in, where, s.f)) << "buffer of " << size;
    EXPECT_EQ(where, expected) << "buffer of " << size;
  }
}

TEST(BoundedReader, FileCutAnywhereIsDamaged) {
  TempFolder dir;
  const QByteArray bytes = Sample();
  ForEveryCutAndBuffer(dir.file("cut.bin"), bytes, [](FILE* f, int cut, size_t buffer) {
    BoundedReader in(f);
    std::vector<long> where;
    EXPECT_FALSE(ReadSample(in, where, f)) << "cut at " << cut << ", buffer of " << buffer;
    EXPECT_FALSE(in.ok()) << "cut at " << cut << ", buffer of " << buffer;
  });
}

TEST(BoundedReader, TextReadOverAnEqualOneKeepsItsData) {
  TempFolder dir;
  QByteArray bytes("same\0other\0\0same\0cut", 20);
  WriteAllBytes(dir.file("t.bin"), bytes);
  FILE* f = OpenFileStream(dir.file("t.bin"), "rb");
  ASSERT_NE(f, nullptr);
  BoundedReader in(f);
  QString text = QStringLiteral("same");
  text.detach();
  const QChar* data = text.constData();
  in.string(text);
  EXPECT_EQ(text, QStringLiteral("same"));
  EXPECT_EQ(text.constData(), data) << "an equal text keeps its data";
  in.string(text);
  EXPECT_EQ(text, QStringLiteral("other"));
  in.string(text);
  EXPECT_TRUE(text.isNull()) << "an empty text reads as the null text, as string() gives";
  in.string(text);
  EXPECT_EQ(text, QStringLiteral("same"));
  EXPECT_TRUE(in.ok());
  in.string(text);
  EXPECT_TRUE(text.isEmpty()) << "a text the file ends inside";
  EXPECT_FALSE(in.ok());
  std::fclose(f);
}
