// Where a symbol set's companion files (sheets, twins, line definitions, links) lie: beside the
// set file, and for a set file that is a link, beside the file the link leads to, named after it.
#include "SetCompanionFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(SetCompanionFiles, BesideTheFileASetLinkLeadsTo) {
  const struct {
    const char* what;
    const char* named;   // the set as the caller names it
    const char* suffix;
    const char* lies;    // where the companion lies
  } cases[] = {
      {"a plain set file", "real/Woods.tst", ".alt", "real/Woods.alt"},
      {"a set not yet saved", "real/New.tst", "-t1.BMP", "real/New-t1.BMP"},
      {"an absolute link of another name", "links/Terrain.tst", ".ldf", "real/Woods.ldf"},
      {"a relative link", "links/Woods.tst", ".qcx", "real/Woods.qcx"},
      {"a chain of links", "links/Chain.tst", "-t2.BMP", "real/Woods-t2.BMP"},
      {"a link named in another letter case", "links/TERRAIN.TST", ".alt", "real/Woods.alt"},
      {"the companions' base", "links/Terrain.tst", "", "real/Woods"},
      // M/Woods.tst -> ../sets/Woods.tst, sets -> far/deep/sets, and there Woods.tst ->
      // ../../../real/Woods.tst: its ".." go up from far/deep/sets, not from sets.
      {"a relative link through a linked folder", "M/Woods.tst", ".alt", "real/Woods.alt"},
  };
  TempFolder folder;
  ASSERT_TRUE(QDir().mkpath(folder.file("real")));
  ASSERT_TRUE(QDir().mkpath(folder.file("links")));
  WriteAllBytes(folder.file("real/Woods.tst"), "set");
  ASSERT_TRUE(QFile::link(folder.file("real/Woods.tst"), folder.file("links/Terrain.tst")));
  ASSERT_TRUE(QFile::link("../real/Woods.tst", folder.file("links/Woods.tst")));
  ASSERT_TRUE(QFile::link("Woods.tst", folder.file("links/Chain.tst")));
  ASSERT_TRUE(QDir().mkpath(folder.file("far/deep/sets")));
  ASSERT_TRUE(QDir().mkpath(folder.file("M")));
  ASSERT_TRUE(QFile::link("far/deep/sets", folder.file("sets")));
  ASSERT_TRUE(QFile::link("../../../real/Woods.tst", folder.file("far/deep/sets/Woods.tst")));
  ASSERT_TRUE(QFile::link("../sets/Woods.tst", folder.file("M/Woods.tst")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString lies = SetCompanionPath(folder.file(QString::fromUtf8(c.named)), QString::fromUtf8(c.suffix));
    EXPECT_EQ(QDir::cleanPath(lies), QDir::cleanPath(folder.file(QString::fromUtf8(c.lies))));
  }
  // A set file that is no link keeps the name as the caller gave it.
  EXPECT_EQ(SetCompanionPath(folder.file("real/woods.TST"), QStringLiteral(".alt")), folder.file("real/woods.alt"));
}
