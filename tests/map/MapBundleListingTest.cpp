// The bundle utility's list of a bundle's files: the order of each column and direction, and
// what a sort keeps: the order of files that compare equal, the marks, and the places views hold.
#include "MapBundleListing.h"
#include "TestSupport.h"

#include <QPersistentModelIndex>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QByteArray Int(uint32_t v) {
  return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

struct Stored {
  QByteArray name;
  int32_t size;
  uint32_t date;
};

// A bundle directory of these files (their contents are not needed to list them).
QString WriteDirectory(const TempFolder& dir, const std::vector<Stored>& files) {
  QByteArray bytes = Int(uint32_t(files.size()));
  for (const Stored& f : files) bytes += f.name + '\0' + Int(uint32_t(f.size)) + Int(f.date);
  bytes += Int(uint32_t(MapArchiveSeparator));
  WriteAllBytes(dir.file("list.qmd"), bytes);
  return dir.file("list.qmd");
}

constexpr uint32_t Year2015 = 35u << 25 | 6u << 21 | 1u << 16;
// 2050: the year field's top bit is set, so the value is negative as a signed number.
constexpr uint32_t Year2050 = 70u << 25 | 1u << 21 | 1u << 16;

}  // namespace

TEST(MapBundleListingTest, EachHeadingSortsItsColumnOneWayThenTheOther) {
  TempFolder dir;
  const QString path = WriteDirectory(dir, {{"b.bmp", 2000, Year2015},
                                            {"a.qm3", 10, Year2050},
                                            {"c.tst", 500, Year2015 + 1}});
  MapBundleListing listing;
  ASSERT_EQ(listing.load(path), 1);
  EXPECT_EQ(listing.names(), (std::vector<QString>{"c.tst", "b.bmp", "a.qm3"}));  // unsorted: Z to A
  const struct {
    int column;
    std::vector<QString> order;
  } clicks[] = {
      {1, {"a.qm3", "c.tst", "b.bmp"}},  // newest first, 2050 included
      {1, {"b.bmp", "c.tst", "a.qm3"}},
      {2, {"b.bmp", "c.tst", "a.qm3"}},  // a third click starts over: largest first
      {2, {"a.qm3", "c.tst", "b.bmp"}},
      {0, {"a.qm3", "b.bmp", "c.tst"}},  // A to Z
      {0, {"c.tst", "b.bmp", "a.qm3"}},
      {3, {"c.tst", "b.bmp", "a.qm3"}},  // no such column: nothing changes
  };
  for (const auto& click : clicks) {
    listing.clickHeading(click.column);
    EXPECT_EQ(listing.names(), click.order) << "column " << click.column;
  }
  // A new bundle keeps the order; clearing goes back to the first one.
  ASSERT_EQ(listing.load(path), 1);
  EXPECT_EQ(listing.names(), (std::vector<QString>{"c.tst", "b.bmp", "a.qm3"}));
  EXPECT_EQ(listing.sortDirection(), MapBundleListing::Descending);
  listing.clear();
  EXPECT_EQ(listing.count(), 0);
  EXPECT_EQ(listing.sortDirection(), MapBundleListing::Unsorted);
}

// Names sort as the locale compares them, upper and lower case apart, not as their bytes do.
TEST(MapBundleListingTest, NamesSortInTheLocalesOrder) {
  const std::vector<QByteArray> stored = {"b.bmp",   "B.bmp", "a10.bmp", "a9.bmp", "Zulu.tst",
                                          "_x.qm3",  "a b",   "ab",      "\xE9t\xE9", "e.qm3",
                                          "ALPINE.qm3"};
  std::vector<Stored> files;
  for (const QByteArray& name : stored) files.push_back({name, 1, Year2015});
  TempFolder dir;
  MapBundleListing listing;
  ASSERT_EQ(listing.load(WriteDirectory(dir, files)), 1);
  listing.clickHeading(0);
  std::vector<QString> expected = listing.names();
  std::sort(expected.begin(), expected.end(),
            [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
  EXPECT_EQ(listing.names(), expected);
  listing.clickHeading(0);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(listing.names(), expected);
}

// Files that compare equal keep the order they had, so one heading after another sorts by two
// keys; a file's mark and a view's place on it move with the file.
TEST(MapBundleListingTest, SortingKeepsTiesMarksAndHeldPlaces) {
  TempFolder dir;
  const QString path = WriteDirectory(dir, {{"d", 7, Year2015},
                                            {"c", 9, Year2015 + 1},
                                            {"b", 7, Year2015 + 2},
                                            {"a", 9, Year2015 + 3}});
  MapBundleListing listing;
  ASSERT_EQ(listing.load(path), 1);  // d c b a
  listing.toggleMark(1);             // c
  const QPersistentModelIndex held(listing.index(3, 2));  // a's size cell
  listing.clickHeading(1);                                 // newest first: a b c d
  listing.clickHeading(2);                                 // smallest first, ties newest first
  EXPECT_EQ(listing.names(), (std::vector<QString>{"b", "d", "a", "c"}));
  EXPECT_EQ(listing.markedNames(), QStringList{"c"});
  EXPECT_TRUE(listing.isMarked(3));
  EXPECT_EQ(held.row(), 2);
  EXPECT_EQ(held.column(), 2);
  EXPECT_EQ(listing.index(held.row(), 0).data().toString(), QStringLiteral("a"));
}

// A damaged directory lists what was read before the damage, with the reader's answer.
TEST(MapBundleListingTest, DamagedDirectoryListsWhatWasRead) {
  TempFolder dir;
  QByteArray bytes = Int(2) + "a.qm3" + '\0' + Int(1) + Int(Year2015) + "b.bmp" + '\0' + Int(2);
  WriteAllBytes(dir.file("cut.qmd"), bytes);
  MapBundleListing listing;
  EXPECT_EQ(listing.load(dir.file("cut.qmd")), ArchiveDirectoryBad);
  EXPECT_EQ(listing.names(), std::vector<QString>{"a.qm3"});
  EXPECT_EQ(listing.load(dir.file("missing.qmd")), ArchiveMissing);
  EXPECT_EQ(listing.count(), 0);
}
