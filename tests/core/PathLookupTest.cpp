// Case-blind path look-ups on stored paths a crafted file may hold: every folder is listed at
// most once per look-up, ".." goes up from where the name before it leads as the system walks
// a path, and paths longer or deeper than any real one are refused before anything is listed.
#include "FileLimits.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
class PathLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(dir.path()).mkpath(QStringLiteral("Maps/Pictures"));
    WriteAllBytes(dir.file("Maps/Pictures/Castle.bmp"), "x");
  }
  // `count` times "MAPS/../" after the folder: a real folder in the wrong case, then back out.
  QString Detour(int count) const { return dir.path() + QStringLiteral("MAPS/../").repeated(count); }
  // Folder listings made by `lookup`.
  template <typename F>
  uint64_t Listings(F lookup) const {
    const uint64_t before = PathLookupFolderListings();
    lookup();
    return PathLookupFolderListings() - before;
  }
  TempFolder dir;
};
}  // namespace

TEST_F(PathLookupTest, DetoursThroughAWrongCaseFolderAreResolvedBeforeTheWalk) {
  const QString wanted = Detour(100) + QStringLiteral("maps/PICTURES/castle.BMP");
  QString found;
  // The temporary folder, "Maps" and "Pictures" at most, however many detours the path takes.
  EXPECT_LE(Listings([&] { found = FindPathNoCase(wanted); }), 3u);
  EXPECT_EQ(found, dir.file("Maps/Pictures/Castle.bmp"));
  // A component that does not exist is taken back by the ".." after it.
  EXPECT_EQ(FindPathNoCase(dir.path() + QStringLiteral("Nowhere/../Maps/pictures/castle.bmp")),
            dir.file("Maps/Pictures/Castle.bmp"));
  EXPECT_EQ(FindPathNoCase(dir.path() + QStringLiteral("maps/./PICTURES/")),
            dir.file("Maps/Pictures/"));
}

TEST_F(PathLookupTest, AFolderReachedAgainThroughALinkIsListedOnce) {
  // A folder linked to itself (as "/usr/bin/X11" is on many systems): each step of a stored
  // path through the link in the wrong case reaches the same folder under a new name (up to
  // the forty links the system follows in one path).
  for (int i = 0; i < 200; ++i) WriteAllBytes(dir.file(QStringLiteral("f%1.bmp").arg(i)), "x");
  ASSERT_TRUE(QFile::link(QStringLiteral("."), dir.file(QStringLiteral("loop"))));
  const QString wanted = dir.path() + QStringLiteral("LOOP/").repeated(30) + QStringLiteral("F7.BMP");
  ASSERT_LE(wanted.size(), MaxPathLength);
  QString found;
  EXPECT_EQ(Listings([&] { found = FindPathNoCase(wanted); }), 1u);
  EXPECT_EQ(QFileInfo(found).canonicalFilePath(), QFileInfo(dir.file("f7.bmp")).canonicalFilePath());
  EXPECT_TRUE(found.endsWith(QStringLiteral("loop/loop/f7.bmp")));
  // Within a reader's scope the listing is shared by every look-up through the loop.
  const FolderListingCache scope;
  EXPECT_EQ(Listings([&] {
              for (int i = 0; i < 30; ++i)
                EXPECT_FALSE(FindPathNoCase(dir.path() + QStringLiteral("LOOP/").repeated(10 + i) +
                                            QStringLiteral("F%1.BMP").arg(i))
                                 .isEmpty());
            }),
            1u);
}

// The set layout of a shared symbol folder: "sets" links to far/deep/sets, where the set file is
// a link to ../real/X.ust, and M/X.ust links to ../sets/X.ust. "M/../sets/../real" is where the
// system finds the set, in far/deep/real; read as text it names real/, which holds a decoy.
TEST_F(PathLookupTest, AParentAfterALinkGoesUpFromWhereTheLinkLeads) {
  for (const char* folder : {"far/deep/sets", "far/deep/real", "M", "real"})
    ASSERT_TRUE(QDir().mkpath(dir.file(QString::fromUtf8(folder))));
  WriteAllBytes(dir.file("far/deep/real/X-T1.bmp"), "real");
  WriteAllBytes(dir.file("real/X-T1.bmp"), "decoy");
  ASSERT_TRUE(QFile::link(QStringLiteral("far/deep/sets"), dir.file("sets")));
  ASSERT_TRUE(QFile::link(dir.file("far/deep/sets"), dir.file("absolute")));
  ASSERT_TRUE(QFile::link(QStringLiteral("../real/X.ust"), dir.file("far/deep/sets/X.ust")));
  ASSERT_TRUE(QFile::link(QStringLiteral("../sets/X.ust"), dir.file("M/X.ust")));
  ASSERT_TRUE(QFile::link(QStringLiteral("."), dir.file("loop")));
  const QString top = QDir(dir.path()).dirName();
  const struct {
    const char* what;
    QString path;  // below the temporary folder
  } cases[] = {
      {"the companion text of M/X.ust", QStringLiteral("M/../sets/../real/X-T1.bmp")},
      {"names in another letter case", QStringLiteral("m/../SETS/../Real/x-t1.BMP")},
      {"an absolute link", QStringLiteral("absolute/../real/X-T1.bmp")},
      {"two levels up from the link", QStringLiteral("sets/../../deep/real/X-T1.bmp")},
      {"a folder linked to itself", QStringLiteral("loop/../") + top + QStringLiteral("/far/deep/real/X-T1.bmp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString found = FindPathNoCase(dir.path() + c.path);
    EXPECT_EQ(ReadAllBytes(found), "real") << found.toStdString();
    // The answer names the file even for code that takes its ".." back as text.
    EXPECT_EQ(ReadAllBytes(QDir::cleanPath(found)), "real") << found.toStdString();
  }
  // Without the real sheet the decoy is not taken.
  QFile::remove(dir.file("far/deep/real/X-T1.bmp"));
  EXPECT_TRUE(FindPathNoCase(dir.path() + cases[0].path).isEmpty());
  // Links in a circle before a "..": nothing, at once.
  ASSERT_TRUE(QFile::link(QStringLiteral("b"), dir.file("a")));
  ASSERT_TRUE(QFile::link(QStringLiteral("a"), dir.file("b")));
  EXPECT_TRUE(FindPathNoCase(dir.path() + QStringLiteral("a/../real/X-T1.bmp")).isEmpty());
}

TEST_F(PathLookupTest, PathsBeyondAnyRealPathAreRefusedUnlisted) {
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      // About 30,000 characters, as a crafted map's picture path.
      {"longer than the system's path limit",
       Detour(3700) + QStringLiteral("Maps/Pictures/Castle.bmp")},
      {"more components than any real path",
       dir.path() + QStringLiteral("./").repeated(MaxPathComponents) + QStringLiteral("Maps")},
      {"a component longer than a name can be",
       dir.path() + QString(MaxPathComponentLength + 1, QLatin1Char('m'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.path.size(), 30100);
    QString found = QStringLiteral("unset");
    EXPECT_EQ(Listings([&] { found = FindPathNoCase(c.path); }), 0u);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_FALSE(FileExistsSafe(c.path));
  }
  // Just within the limits the same detours still find the file.
  EXPECT_EQ(FindPathNoCase(Detour(60) + QStringLiteral("Maps/Pictures/Castle.bmp")),
            dir.file("Maps/Pictures/Castle.bmp"));
}

TEST_F(PathLookupTest, SearchesStayBoundedWhateverTheStoredPath) {
  const QString savedProgram = ProgramFolder;
  ProgramFolder = dir.path();
  TestDialogs dialogs;
  // A bare name no folder entry can have cannot be found anywhere: nothing is walked.
  const QString tooLong = QString(MaxPathComponentLength + 1, QLatin1Char('c')) + ".bmp";
  WriteAllBytes(dir.file("Maps/Pictures/c.bmp"), "x");
  EXPECT_TRUE(LocateFile(tooLong, Detour(3700)).isEmpty());
  // A start folder beyond the limits falls back on the program folder at once.
  QString found;
  EXPECT_LE(Listings([&] { found = LocateFile(QStringLiteral("castle.bmp"), Detour(3700)); }),
            20u);
  EXPECT_EQ(found, dir.file("Maps/Pictures/Castle.bmp"));
  ProgramFolder = savedProgram;
}
