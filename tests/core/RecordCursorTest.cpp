// The record cursor reads a record from the stream's buffer only when the record lies there
// whole; otherwise it takes nothing and the record is read again through the counting reader.
// Either way the values, the position afterwards and the verdict on a damaged file must be the
// reader's own.
#include "RecordCursor.h"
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

struct Record {
  QString name;
  QString empty;
  QString latin;
  int32_t value = 0;
  int run[3] = {};
  DynamicArray<int> list;
  DynamicArray<int> none{9};
  DynamicArray<QString> texts;
};

// One record of every kind of value the cursor reads; `seed` varies its values.
QByteArray RecordBytes(int seed) {
  QByteArray b;
  b.append(QByteArray("Armoured Infantry ") + QByteArray::number(seed)).append('\0');
  b.append('\0');                                         // empty text
  b.append("\xE9t\xE9\0", 4);                             // bytes above 127
  AddBe32(b, -7 * seed);
  for (int v : {1, 2, 3}) AddBe32(b, v + seed);           // a run of 12 bytes
  AddBe32(b, 3);                                          // a list of three
  for (int v : {10, -20, 30}) AddBe32(b, v * seed);
  AddBe32(b, 0);                                          // an empty list
  AddBe32(b, 2);                                          // a count of two texts
  b.append("one\0", 4).append('\0');
  return b;
}

// Reads a record from `in`, a BoundedReader or a RecordCursor, as a record reader does.
template <class In>
void ReadRecordFrom(In& in, Record& r) {
  in.string(r.name, 100);
  in.string(r.empty, 100);
  in.string(r.latin, 100);
  r.value = in.be32();
  const unsigned char* p = in.run(12);
  if (!p) return;
  for (int i = 0; i < 3; ++i) r.run[i] = BigEndianAt(p + 4 * i);
  in.intList(r.list);
  in.intList(r.none);
  const int n = in.count(1);
  r.texts.resize(size_t(n));
  for (QString& text : r.texts) in.string(text, 100);
}

// Through the cursor where it can, through the reader otherwise; true when the cursor did.
bool ReadRecord(BoundedReader& in, Record& r) {
  RecordCursor cursor(in);
  ReadRecordFrom(cursor, r);
  if (cursor.commit()) return true;
  ReadRecordFrom(in, r);
  return false;
}

bool Holds(const Record& r, int seed) {
  return r.name == QStringLiteral("Armoured Infantry %1").arg(seed) && r.empty.isNull() &&
         r.latin == QString::fromUtf8("\xC3\xA9t\xC3\xA9") && r.value == -7 * seed &&
         r.run[0] == 1 + seed && r.run[1] == 2 + seed && r.run[2] == 3 + seed &&
         r.list == DynamicArray<int>{10 * seed, -20 * seed, 30 * seed} && r.none.empty() &&
         r.texts == DynamicArray<QString>{QStringLiteral("one"), QString()};
}

constexpr int kRecords = 4;

QByteArray Records() {
  QByteArray bytes;
  for (int seed = 1; seed <= kRecords; ++seed) bytes += RecordBytes(seed);
  return bytes;
}

}  // namespace

TEST(RecordCursor, ReadsTheReadersValuesWhereverTheStreamBufferEnds) {
  TempFolder dir;
  const QByteArray bytes = Records();
  WriteAllBytes(dir.file("r.bin"), bytes);
  std::vector<long> expected;
  for (int seed = 1, at = 0; seed <= kRecords; ++seed) expected.push_back(at += RecordBytes(seed).size());
  // Every buffer size from none to more than the file: records fall across its end everywhere.
  for (size_t size = 0; size <= size_t(bytes.size()) + 1; ++size) {
    SmallBufferStream s(dir.file("r.bin"), size);
    ASSERT_NE(s.f, nullptr);
    BoundedReader in(s.f);
    int fromBuffer = 0;
    for (int seed = 1; seed <= kRecords; ++seed) {
      Record r;
      fromBuffer += ReadRecord(in, r) ? 1 : 0;
      EXPECT_TRUE(Holds(r, seed)) << "record " << seed << ", buffer of " << size;
      EXPECT_EQ(std::ftell(s.f), expected[size_t(seed - 1)]) << "record " << seed << ", buffer of " << size;
      EXPECT_EQ(in.left(), bytes.size() - expected[size_t(seed - 1)]);
    }
    EXPECT_TRUE(in.ok()) << "buffer of " << size;
    if (size == 0) {
      EXPECT_EQ(fromBuffer, 0) << "with no buffer every record goes through the reader";
    } else if (size > size_t(bytes.size())) {
      // every record but perhaps the one that fills the buffer lies in it whole
      EXPECT_GE(fromBuffer, kRecords - 1) << "a buffer holding the file";
    }
  }
}

TEST(RecordCursor, RecordAcrossTheBufferEndLeavesTheReaderWhereItWas) {
  TempFolder dir;
  const QByteArray bytes = RecordBytes(1);
  WriteAllBytes(dir.file("r.bin"), bytes);
  SmallBufferStream s(dir.file("r.bin"), size_t(bytes.size()) - 3);
  ASSERT_NE(s.f, nullptr);
  BoundedReader in(s.f);
  EXPECT_EQ(in.byte(), 'A');  // fills the buffer
  const int64_t left = in.left();
  RecordCursor cursor(in);
  Record r;
  ReadRecordFrom(cursor, r);
  EXPECT_FALSE(cursor.commit());
  EXPECT_TRUE(in.ok()) << "what the buffer lacks is no fault of the file";
  EXPECT_EQ(in.left(), left);
  EXPECT_EQ(std::ftell(s.f), 1);
}

TEST(RecordCursor, CountsAreTheReadersVerdict) {
  TempFolder dir;
  const int kItems[] = {1, 2, 3};
  struct Case {
    int32_t count;
    bool fits;  // in the rest of the file
  };
  // A byte, then a list of three stored with a count of `count`: the cursor reads only a list
  // that its buffer holds whole; any other count is the reader's to read or refuse.
  for (const Case c : {Case{3, true}, Case{2, true}, Case{4, false}, Case{-1, false},
                       Case{0x40000000, false}, Case{int32_t(0x80000000), false}}) {
    QByteArray bytes("x");
    AddBe32(bytes, c.count);
    for (int v : kItems) AddBe32(bytes, v);
    WriteAllBytes(dir.file("c.bin"), bytes);
    for (size_t buffer : {size_t(8), size_t(4096)}) {
      SmallBufferStream s(dir.file("c.bin"), buffer);
      ASSERT_NE(s.f, nullptr);
      BoundedReader in(s.f);
      EXPECT_EQ(in.byte(), 'x');  // fills the buffer
      DynamicArray<int> list{7, 7, 7, 7};
      RecordCursor cursor(in);
      cursor.intList(list);
      const bool fromBuffer = cursor.commit();
      if (!fromBuffer) in.intList(list);
      std::string what = "count ";
      what += std::to_string(c.count);
      what += ", buffer of ";
      what += std::to_string(buffer);
      EXPECT_EQ(fromBuffer, c.fits && buffer > 8) << what;
      EXPECT_EQ(in.ok(), c.fits) << what;
      if (c.fits) {
        EXPECT_EQ(list, DynamicArray<int>(std::begin(kItems), std::begin(kItems) + c.count)) << what;
        EXPECT_EQ(std::ftell(s.f), 5 + 4 * c.count) << what;
      }
    }
  }
}

TEST(RecordCursor, FileCutAnywhereIsDamaged) {
  TempFolder dir;
  const QByteArray bytes = RecordBytes(1);
  ForEveryCutAndBuffer(dir.file("cut.bin"), bytes, [](FILE* f, int cut, size_t buffer) {
    BoundedReader in(f);
    Record r;
    EXPECT_FALSE(ReadRecord(in, r)) << "cut at " << cut << ", buffer of " << buffer;
    EXPECT_FALSE(in.ok()) << "cut at " << cut << ", buffer of " << buffer;
  });
}

TEST(RecordCursor, TextsAreReadAsTheReaderReadsThem) {
  TempFolder dir;
  // An equal text, another, an empty one, one of exactly the limit (read up to it, its zero
  // left), then that zero.
  QByteArray bytes("xsame\0other\0\0abcd\0", 18);
  WriteAllBytes(dir.file("t.bin"), bytes);
  FILE* f = OpenFileStream(dir.file("t.bin"), "rb");
  ASSERT_NE(f, nullptr);
  BoundedReader in(f);
  ASSERT_EQ(in.byte(), 'x');  // fills the buffer
  QString text = QStringLiteral("same");
  text.detach();
  const QChar* data = text.constData();
  {
    RecordCursor cursor(in);
    cursor.string(text, 100);
    EXPECT_EQ(text, QStringLiteral("same"));
    EXPECT_EQ(text.constData(), data) << "an equal text keeps its data";
    cursor.string(text, 100);
    EXPECT_EQ(text, QStringLiteral("other"));
    cursor.string(text, 100);
    EXPECT_TRUE(text.isNull()) << "an empty text reads as the null text, as the reader gives";
    EXPECT_TRUE(cursor.commit());
  }
  EXPECT_EQ(std::ftell(f), 13);
  {
    RecordCursor cursor(in);
    cursor.string(text, 4);
    EXPECT_FALSE(cursor.commit()) << "a text as long as the limit is left to the reader";
  }
  EXPECT_EQ(std::ftell(f), 13);
  in.string(text, 4);
  EXPECT_EQ(text, QStringLiteral("abcd"));
  EXPECT_EQ(in.byte(), 0);
  EXPECT_TRUE(in.ok());
  std::fclose(f);
}
