// Map bundles: the byte layout, round trips with dates, and bundles that try to write outside
// their folder, lie about their sizes or are cut short.
#include "BinaryIO.h"
#include "FileLimits.h"
#include "MapArchive.h"
#include "MemoryBudget.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void SetModified(const QString& path, const QDateTime& when) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QByteArray Int(int32_t v) {
  const uint32_t u = uint32_t(v);
  return QByteArray(1, char(u >> 24)) + char(u >> 16) + char(u >> 8) + char(u);
}

// A bundle of the given names and contents, each file dated 2015-06-01 12:00:00.
QByteArray Bundle(const std::vector<std::pair<QByteArray, QByteArray>>& files) {
  QByteArray bytes = Int(int32_t(files.size()));
  for (const auto& [name, contents] : files)
    bytes += name + '\0' + Int(int32_t(contents.size())) + Int(0x46C16000);
  bytes += Int(MapArchiveSeparator);
  for (const auto& file : files) bytes += file.second + Int(MapArchiveSeparator);
  return bytes;
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(MapArchiveTest, OneFileBundleHasTheDocumentedBytes) {
  TestDialogs dialogs;
  TempFolder dir;
  WriteAllBytes(dir.file("a.qm3"), "xyz");
  SetModified(dir.file("a.qm3"), QDateTime(QDate(2015, 6, 1), QTime(12, 0, 0)));
  ASSERT_EQ(WriteMapArchive({dir.file("a.qm3")}, dir.file("a.qmd")), 1);
  EXPECT_EQ(ReadAllBytes(dir.file("a.qmd")),
            Hex("00 00 00 01 61 2E 71 6D 33 00 00 00 00 03 46 C1 60 00 00 FA 00 FA") + "xyz" +
                Hex("00 FA 00 FA"));
}

TEST(MapArchiveTest, RoundTripKeepsBytesNamesAndDates) {
  TestDialogs dialogs;
  TempFolder dir;
  QDir().mkpath(dir.file("src"));
  QByteArray big(2 * MapArchiveCopyBuffer + 17, Qt::Uninitialized);
  for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 251);
  const std::vector<std::pair<QString, QByteArray>> files = {
      {"Alpine.qm3", "map bytes"}, {"empty.bin", ""}, {"Alpine_L1_ZM0_01.BMP", big}};
  std::vector<QString> paths;
  const QDateTime when(QDate(2019, 11, 23), QTime(17, 45, 38));
  for (const auto& [name, bytes] : files) {
    paths.push_back(dir.file("src/" + name));
    WriteAllBytes(paths.back(), bytes);
    SetModified(paths.back(), when);
  }
  ASSERT_EQ(WriteMapArchive(paths, dir.file("Alpine.qmd")), 1);

  std::vector<MapArchiveEntry> entries;
  ASSERT_EQ(ReadMapArchiveDirectory(dir.file("Alpine.qmd"), entries), 1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].size, big.size());
  EXPECT_EQ(FromDosDateTime(entries[0].date), when);

  EXPECT_EQ(ExtractMapArchive(dir.file("Alpine.qmd"), dir.file("out/Alpine.qmd"), true), 3);
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ReadAllBytes(dir.file("out/" + name)), bytes) << name.toStdString();
    EXPECT_EQ(QFileInfo(dir.file("out/" + name)).lastModified(), when) << name.toStdString();
  }
  EXPECT_TRUE(LeftoverTemporaries(dir.file("out")).isEmpty());
}

// A name is stored as the Latin-1 byte of each character, and each byte read back as its
// Latin-1 character, so the picture a map names is found under that name once unpacked; a
// bundle made by the previous version holds the same bytes and reads the same way.
TEST(MapArchiveTest, EightBitNamesComeBackAsTheirLatin1Characters) {
  TestDialogs dialogs;
  TempFolder dir;
  const QString name = QStringLiteral("Carte \u00E9.bmp");
  const QByteArray stored("Carte \xE9.bmp");
  WriteAllBytes(dir.file("e.qmd"), Bundle({{stored, "pic"}}));
  std::vector<MapArchiveEntry> entries;
  ASSERT_EQ(ReadMapArchiveDirectory(dir.file("e.qmd"), entries), 1);
  EXPECT_EQ(entries[0].name, name);
  ASSERT_EQ(ExtractMapArchive(dir.file("e.qmd"), dir.file("x/"), false), 1);
  EXPECT_EQ(FilesIn(dir.file("x")), QStringList{name});
  EXPECT_EQ(ReadAllBytes(dir.file("x/") + name), "pic");
  ASSERT_EQ(ExtractMapArchiveFiles(dir.file("e.qmd"), dir.file("y/"), {name}, false), 1);
  EXPECT_EQ(ReadAllBytes(dir.file("y/") + name), "pic");

  // Packed again, the unpacked file gives the very bytes it came from.
  SetModified(dir.file("x/") + name, QDateTime(QDate(2015, 6, 1), QTime(12, 0, 0)));
  ASSERT_EQ(WriteMapArchive({dir.file("x/") + name}, dir.file("again.qmd")), 1);
  EXPECT_EQ(ReadAllBytes(dir.file("again.qmd")), Bundle({{stored, "pic"}}));
}

// A file name whose character the bundle cannot store (its byte would be zero, or another
// character's) is refused, and the previous bundle stays as it was.
TEST(MapArchiveTest, ANameTheBundleCannotKeepIsRefusedAndThePreviousBundleStays) {
  TestDialogs dialogs;
  TempFolder dir;
  WriteAllBytes(dir.file("a.qm3"), "xyz");
  ASSERT_EQ(WriteMapArchive({dir.file("a.qm3")}, dir.file("a.qmd")), 1);
  const QByteArray before = ReadAllBytes(dir.file("a.qmd"));
  for (const QString& name : {QStringLiteral("\u0100.bmp"), QStringLiteral("\u4E00.bmp"), QStringLiteral("\u03A9.bmp"),
                              QStringLiteral("\uFFE9.bmp")}) {
    WriteAllBytes(dir.file(name), "pic");
    RefusedTextWatch refused;
    dialogs.answerButton(1);  // overwrite
    EXPECT_EQ(WriteMapArchive({dir.file("a.qm3"), dir.file(name)}, dir.file("a.qmd")), -1) << name.toStdString();
    EXPECT_EQ(refused.text(), name);
    EXPECT_EQ(ReadAllBytes(dir.file("a.qmd")), before);
  }
}

TEST(MapArchiveTest, DamagedOrHostileBundlesWriteNothing) {
  const QByteArray good = Bundle({{"a.txt", "hello"}, {"b.txt", "world"}});
  struct Case {
    const char* what;
    QByteArray bytes;
    int code;
  };
  const Case cases[] = {
      {"no files", Int(0) + Int(MapArchiveSeparator), ArchiveEmpty},
      {"negative count", Int(-5), ArchiveEmpty},
      {"empty file", QByteArray(), ArchiveEmpty},
      {"count beyond the file", Int(0x7FFFFFFF) + QByteArray(40, 'a'), ArchiveDirectoryBad},
      {"first separator wrong", Bundle({{"a.txt", "x"}}).replace(18, 4, Hex("00 FA 00 FB")),
       ArchiveDirectoryBad},
      {"name not ended", Int(1) + QByteArray(300, 'n'), ArchiveDirectoryBad},
      {"name longer than a folder entry", Int(1) + QByteArray(300, 'n') + '\0' + Int(0) + Int(0) +
                                              Int(MapArchiveSeparator) + Int(MapArchiveSeparator),
       ArchiveDirectoryBad},
      {"parent folder", Bundle({{"..", "x"}}), ArchiveUnsafeName},
      {"climbs out", Bundle({{"a.txt", "x"}, {"../escaped.txt", "x"}}), ArchiveUnsafeName},
      {"absolute", Bundle({{"/tmp/escaped.txt", "x"}}), ArchiveUnsafeName},
      {"backslash", Bundle({{"..\\escaped.txt", "x"}}), ArchiveUnsafeName},
      {"drive", Bundle({{"C:escaped.txt", "x"}}), ArchiveUnsafeName},
      {"empty name", Bundle({{"", "x"}}), ArchiveUnsafeName},
      {"dot", Bundle({{".", "x"}}), ArchiveUnsafeName},
      {"second file cut short", good.left(good.size() - 7), ArchiveContentsBad},
      {"last separator cut", good.left(good.size() - 1), ArchiveContentsBad},
      {"size beyond the file", Bundle({{"a.txt", "x"}}).replace(10, 4, Int(0x7FFFFFF0)),
       ArchiveContentsBad},
      {"negative size", Bundle({{"a.txt", "x"}}).replace(10, 4, Int(-1)), ArchiveContentsBad},
      {"separator after a file wrong", good.left(good.size() - 1) + char(0xFB),
       ArchiveContentsBad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder dir;
    WriteAllBytes(dir.file("h.qmd"), c.bytes);
    QDir().mkpath(dir.file("deep/out"));
    EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), dir.file("deep/out/h.qmd"), false), c.code);
    EXPECT_EQ(ExtractMapArchiveFiles(dir.file("h.qmd"), dir.file("deep/out/h.qmd"),
                                     {"a.txt", "b.txt", "..", "../escaped.txt"}, false),
              c.code);
    EXPECT_TRUE(FilesIn(dir.file("deep/out")).isEmpty());
    EXPECT_TRUE(FilesIn(dir.file("deep")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.file("escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/escaped.txt"));
  }
}

// A file the destination cannot take is found before the first file is written, so nothing is
// written at all; the same holds for a file that would land on the bundle being read. Each
// bundle's first file, a.txt, could be written on its own.
TEST(MapArchiveTest, AFileTheDestinationCannotTakeWritesNothing) {
  // 128 stored bytes E9 are 128 characters U+00E9, two bytes each once encoded: 256 bytes.
  const QByteArray tooLong(128, char(0xE9));
  const struct {
    const char* what;
    QByteArray second;      // the second file's stored name
    const char* extractAs;  // the destination path, below the bundle's folder
    int code;
  } cases[] = {
      {"name over 255 bytes once encoded", tooLong, "out/h.qmd", ArchiveNameRefused},
      {"name of a folder there", "sub", "out/h.qmd", ArchiveNameRefused},
      {"the bundle's own name, in its folder", "h.qmd", "h.qmd", ArchiveOverItself},
      {"the bundle's own name, through a linked folder", "h.qmd", "alias/h.qmd", ArchiveOverItself},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder dir;
    const QByteArray bundle = Bundle({{"a.txt", "A"}, {c.second, "second"}});
    WriteAllBytes(dir.file("h.qmd"), bundle);
    QDir().mkpath(dir.file("out/sub"));
    QFile::link(dir.file("out/sub"), dir.file("out/linked"));
    QFile::link(dir.path(), dir.file("alias"));
    const QString destination = dir.file(QString::fromLatin1(c.extractAs));
    EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), destination, false), c.code);
    std::vector<MapArchiveEntry> entries;
    ASSERT_EQ(ReadMapArchiveDirectory(dir.file("h.qmd"), entries), 1);
    EXPECT_EQ(ExtractMapArchiveFiles(dir.file("h.qmd"), destination, {entries[0].name, entries[1].name}, false),
              c.code);
    EXPECT_FALSE(QFileInfo::exists(dir.file("out/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("a.txt")));
    EXPECT_EQ(ReadAllBytes(dir.file("h.qmd")), bundle);
    EXPECT_TRUE(QFileInfo(dir.file("out/sub")).isDir());
    EXPECT_TRUE(LeftoverTemporaries(dir.path()).isEmpty());
    // Left out of the files asked for, the same file stands in nobody's way.
    EXPECT_EQ(ExtractMapArchiveFiles(dir.file("h.qmd"), dir.file("out/h.qmd"), {"a.txt"}, false), 2);
    EXPECT_EQ(ReadAllBytes(dir.file("out/a.txt")), "A");
  }

  // A name of exactly 255 encoded bytes is written, and the refusal is told in words.
  TestDialogs dialogs;
  TempFolder dir;
  WriteAllBytes(dir.file("h.qmd"), Bundle({{QByteArray(127, char(0xE9)) + 'a', "x"}}));
  EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), dir.file("out/h.qmd"), false), 1);
  EXPECT_EQ(FilesIn(dir.file("out")).size(), 1);
  WriteAllBytes(dir.file("h.qmd"), Bundle({{"a.txt", "A"}, {tooLong, "x"}}));
  dialogs.expectNote();
  EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), dir.file("new/h.qmd"), true), ArchiveNameRefused);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QLatin1String("cannot be written there")))
      << dialogs.asked()[0].text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.file("new")));
}

// A symbolic link in the destination is an entry like a file: the question says it is a link
// and where it leads, and Yes replaces the link itself. What it leads to, outside the folder, is
// never written, whatever it is.
TEST(MapArchiveTest, ALinkInTheDestinationIsReplacedAndWhatItLeadsToStaysAsItWas) {
  const QByteArray outside = "outside bytes\r\n";
  const struct {
    const char* what;
    const char* leadsTo;  // what out/a.txt links to, from the test folder (or as written)
    bool relative;
  } cases[] = {
      {"a file elsewhere", "elsewhere/outside.txt", false},
      {"a file elsewhere, by a relative link", "../elsewhere/outside.txt", true},
      {"a folder elsewhere", "elsewhere/folder", false},
      {"nothing", "elsewhere/gone.txt", false},
      {"itself", "out/a.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    TempFolder dir;
    WriteAllBytes(dir.file("h.qmd"), Bundle({{"a.txt", "bundled"}}));
    QDir().mkpath(dir.file("elsewhere/folder"));
    QDir().mkpath(dir.file("out"));
    WriteAllBytes(dir.file("elsewhere/outside.txt"), outside);
    WriteAllBytes(dir.file("elsewhere/folder/inner.txt"), outside);
    const QString leadsTo = c.relative ? QString::fromLatin1(c.leadsTo) : dir.file(QString::fromLatin1(c.leadsTo));
    ASSERT_TRUE(QFile::link(leadsTo, dir.file("out/a.txt")));
    const auto outsideAsItWas = [&] {
      EXPECT_EQ(ReadAllBytes(dir.file("elsewhere/outside.txt")), outside);
      EXPECT_EQ(ReadAllBytes(dir.file("elsewhere/folder/inner.txt")), outside);
      EXPECT_EQ(QDir(dir.file("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList({"folder", "outside.txt"}));
      EXPECT_EQ(QDir(dir.file("elsewhere/folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList{"inner.txt"});
    };

    dialogs.answerButton(2).answerButton(1);
    EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), dir.file("out/h.qmd"), true), 1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "Overwrite file?");
    const QString question = dialogs.asked()[0].text;
    EXPECT_TRUE(question.contains(dir.file("out/a.txt") + " already exists as a symbolic link to " +
                                  QFileInfo(dir.file("out/a.txt")).symLinkTarget()))
        << question.toStdString();
    EXPECT_TRUE(question.contains("what the link leads to is left as it is")) << question.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file("out/a.txt")).isSymLink());
    outsideAsItWas();

    EXPECT_EQ(ExtractMapArchive(dir.file("h.qmd"), dir.file("out/h.qmd"), true), 1);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_FALSE(QFileInfo(dir.file("out/a.txt")).isSymLink());
    EXPECT_EQ(ReadAllBytes(dir.file("out/a.txt")), "bundled");
    EXPECT_EQ(FilesIn(dir.file("out")), QStringList({"a.txt"}));
    outsideAsItWas();
  }
}

// A refused bundle says in words what is wrong with it, and the folder it was to be unpacked
// into is not made; a bundle whose first file cannot be written takes the folders it made away.
TEST(MapArchiveTest, RefusedBundleSaysWhyAndLeavesNoFolder) {
  const QByteArray good = Bundle({{"a.txt", "hello"}, {"b.txt", "world"}});
  const struct {
    const char* what;
    QByteArray bytes;
    const char* words;
  } cases[] = {
      {"list damaged", Bundle({{"a.txt", "x"}}).replace(18, 4, Hex("00 FA 00 FB")),
       "list of files is damaged or cut short"},
      {"contents cut", good.left(good.size() - 7), "contents of b.txt are damaged or cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialogs dialogs;
    dialogs.expectNote();
    TempFolder dir;
    WriteAllBytes(dir.file("h.qmd"), c.bytes);
    EXPECT_LT(ExtractMapArchive(dir.file("h.qmd"), dir.file("new/out/h.qmd"), true), 0);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QLatin1String(c.words)))
        << dialogs.asked()[0].text.toStdString();
    EXPECT_FALSE(dialogs.asked()[0].text.contains(QLatin1String("Check Sum")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("new")));
  }

  TestDialogs dialogs;
  dialogs.expectNote();
  TempFolder dir;
  WriteAllBytes(dir.file("g.qmd"), Bundle({{"big.txt", QByteArray(4096, 'b')}}));
  {
    const FileSizeLimit full(1024);
    EXPECT_EQ(ExtractMapArchive(dir.file("g.qmd"), dir.file("new/out/g.qmd"), true),
              ArchiveWriteFailed);
  }
  EXPECT_FALSE(QFileInfo::exists(dir.file("new")));
  EXPECT_TRUE(QFileInfo::exists(dir.file("g.qmd")));
}

TEST(MapArchiveTest, AbsurdCountReadsWithinASmallBudget) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  TempFolder dir;
  WriteAllBytes(dir.file("h.qmd"), Int(0x7FFFFFFF) + QByteArray(1 << 20, 'a'));
  const QString path = dir.file("h.qmd");
  EXPECT_EQ(RunWithinMemoryBudget(64 * MiB, [&] {
              std::vector<MapArchiveEntry> entries;
              return ReadMapArchiveDirectory(path, entries) < 0;
            }),
            BudgetRun::Passed);
}

// A directory of more files than a bundle may hold is refused before one entry is read, even
// when the file is long enough to hold them all.
TEST(MapArchiveTest, MoreFilesThanABundleMayHoldAreRefusedUnread) {
  const auto directoryOf = [](int32_t count) {
    QByteArray entry = QByteArray(1, '\0') + Int(0) + Int(0x46C16000);
    QByteArray bytes = Int(count) + entry.repeated(count) + Int(MapArchiveSeparator);
    return bytes + Int(MapArchiveSeparator).repeated(count);
  };
  TestDialogs dialogs;
  TempFolder dir;
  std::vector<MapArchiveEntry> entries;
  WriteAllBytes(dir.file("most.qmd"), directoryOf(MaxMapBundleEntries));
  EXPECT_EQ(ReadMapArchiveDirectory(dir.file("most.qmd"), entries), 1);
  EXPECT_EQ(entries.size(), size_t(MaxMapBundleEntries));

  WriteAllBytes(dir.file("more.qmd"), directoryOf(MaxMapBundleEntries + 1));
  EXPECT_EQ(ReadMapArchiveDirectory(dir.file("more.qmd"), entries), ArchiveTooManyFiles);
  EXPECT_TRUE(entries.empty());
  dialogs.expectNote();
  EXPECT_EQ(ExtractMapArchive(dir.file("more.qmd"), dir.file("out/more.qmd"), true), ArchiveTooManyFiles);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QLatin1String("more files than a bundle may hold")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("out")));
}

TEST(MapArchiveTest, ChosenFilesOnly) {
  TestDialogs dialogs;
  TempFolder dir;
  WriteAllBytes(dir.file("c.qmd"), Bundle({{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}}));
  EXPECT_EQ(ExtractMapArchiveFiles(dir.file("c.qmd"), dir.file("o/"), {}, false), ArchiveNoNames);
  EXPECT_EQ(ExtractMapArchiveFiles(dir.file("c.qmd"), dir.file("o/"), {"c.txt", "a.txt"}, false), 3);
  EXPECT_EQ(FilesIn(dir.file("o")), QStringList({"a.txt", "c.txt"}));
  EXPECT_EQ(ReadAllBytes(dir.file("o/c.txt")), "C");
  EXPECT_EQ(ExtractMapArchiveFiles(dir.file("missing.qmd"), dir.file("o/"), {"a.txt"}, true),
            ArchiveMissing);  // no message: the scripted seam would fail on one
}

TEST(MapArchiveTest, OverwriteQuestionsStopOnceAllIsTicked) {
  TestDialogs dialogs;
  TempFolder dir;
  WriteAllBytes(dir.file("c.qmd"), Bundle({{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}}));
  QDir().mkpath(dir.file("o"));
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteAllBytes(dir.file("o/") + name, "old");
  // No to a.txt; Yes with "Overwrite all files" to b.txt; no question for c.txt.
  dialogs.answerButton(2).answerButton(1, true);
  EXPECT_EQ(ExtractMapArchive(dir.file("c.qmd"), dir.file("o/c.qmd"), true), 3);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].form.checkCaption, "Overwrite all files");
  EXPECT_EQ(ReadAllBytes(dir.file("o/a.txt")), "old");
  EXPECT_EQ(ReadAllBytes(dir.file("o/b.txt")), "B");
  EXPECT_EQ(ReadAllBytes(dir.file("o/c.txt")), "C");
}

TEST(MapArchiveTest, ExistingBundleIsKeptWhenDeclinedOrWhenTheWriteFails) {
  TestDialogs dialogs;
  TempFolder dir;
  QByteArray old(5000, 'o');
  WriteAllBytes(dir.file("m.qmd"), old);
  WriteAllBytes(dir.file("big.bin"), QByteArray(300000, 'b'));
  WriteAllBytes(dir.file("small.bin"), "s");

  dialogs.answerButton(2);
  EXPECT_EQ(WriteMapArchive({dir.file("small.bin")}, dir.file("m.qmd")), 0);
  EXPECT_EQ(ReadAllBytes(dir.file("m.qmd")), old);

  dialogs.answerButton(1);
  {
    FileSizeLimit full(100000);  // the device fills a third of the way through the bundle
    EXPECT_EQ(WriteMapArchive({dir.file("big.bin")}, dir.file("m.qmd")), -1);
  }
  EXPECT_EQ(ReadAllBytes(dir.file("m.qmd")), old);
  EXPECT_TRUE(LeftoverTemporaries(dir.path()).isEmpty());

  // A smaller bundle over a larger one leaves none of the old bytes behind.
  dialogs.answerButton(1);
  EXPECT_EQ(WriteMapArchive({dir.file("small.bin")}, dir.file("m.qmd")), 1);
  EXPECT_EQ(ReadAllBytes(dir.file("m.qmd")).size(), 4 + 10 + 8 + 4 + 1 + 4);

  EXPECT_EQ(WriteMapArchive({}, dir.file("n.qmd")), -1);
  EXPECT_EQ(WriteMapArchive({dir.file("nothing.bin")}, dir.file("n.qmd")), -1);
  EXPECT_FALSE(QFileInfo::exists(dir.file("n.qmd")));
}

TEST(MapArchiveTest, WildcardListing) {
  TempFolder dir;
  for (const char* name : {"Alpine.tst", "Alpine.ldf", "Alpine_ZM0.BMP", "Alpines", "Other.tst"})
    WriteAllBytes(dir.file(name), "x");
  std::vector<QString> names;
  EXPECT_EQ(ListFilesMatching(dir.file("Alpine*.*"), names), 4);
  EXPECT_EQ(names.front(), dir.file("Alpine.ldf"));
  names.clear();
  EXPECT_EQ(ListFilesMatching(dir.file("*.*"), names), 5);
}

TEST(MapArchiveTest, DosDates) {
  EXPECT_EQ(DosDateTime(QDateTime(QDate(2015, 6, 1), QTime(12, 0, 0))), 0x46C16000);
  EXPECT_EQ(FromDosDateTime(0x46C16000), QDateTime(QDate(2015, 6, 1), QTime(12, 0, 0)));
  EXPECT_FALSE(FromDosDateTime(0).isValid());  // day 0, month 0
}
