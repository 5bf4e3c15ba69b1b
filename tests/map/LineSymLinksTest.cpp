/*
 * Runs ReadLineSymLinkFile on good, missing, damaged and dialog-chosen link files and checks the
 * LineSymLinks table it fills. The fixture loads that table with a known two-entry value before
 * each test, so a read that must change nothing shows up as the same value afterwards. The path is
 * passed by reference and may come back changed, by the open dialog or by the shared file lookup.
 * Dialog answers are queued before the read, and the questions asked are checked after it.
 */
#include "Folders.h"
#include "LineSymLinks.h"
#include "MapModelFixture.h"

#include <QDir>
#include <QFile>

namespace {
// One line type with 24 link codes; code 3 links symbol 300, the others nothing (32000).
const QString OneLineType = QStringLiteral(QOR3_FIXTURES "/map/one-line-type.qcx");

class LineSymLinksTest : public MapModelTest {
 protected:
  TempFolder dir;
  const DynamicArray<line_to_sym_link_struct> previous{{1, 2}, {3}};
  void SetUp() override {
    MapModelTest::SetUp();
    LineSymLinks = previous;
  }
};
}  // namespace

TEST_F(LineSymLinksTest, ReadsTheHandBuiltFile) {
  QString path = OneLineType;
  ReadLineSymLinkFile(path, true);
  EXPECT_EQ(path, OneLineType);
  ASSERT_EQ(LineSymLinks.size(), 1u);
  ASSERT_EQ(LineSymLinks[0].size(), 24u);
  for (int code = 0; code < 24; ++code)
    EXPECT_EQ(LineSymLinks[0][size_t(code)], code == 3 ? 300 : NoLinkSymbol) << code;
}

TEST_F(LineSymLinksTest, CountZeroEmptiesTheTable) {
  QString path = dir.file("empty.qcx");
  // The two bytes are the entry count. A count of zero is a valid file, so the two preloaded
  // entries are replaced by none rather than kept.
  WriteAllBytes(path, Hex("00 00"));
  ReadLineSymLinkFile(path, false);
  EXPECT_TRUE(LineSymLinks.empty());
}

TEST_F(LineSymLinksTest, FindsTheFileWhateverItsLetterCase) {
  QFile::copy(OneLineType, dir.file("Links.QCX"));
  QString path = dir.file("links.qcx");
  ReadLineSymLinkFile(path, false);
  EXPECT_EQ(LineSymLinks.size(), 1u);
}

TEST_F(LineSymLinksTest, MissingFileWithoutAskingChangesNothing) {
  QString path = dir.file("none.qcx");
  ReadLineSymLinkFile(path, false);
  EXPECT_EQ(LineSymLinks, previous);
  EXPECT_EQ(path, dir.file("none.qcx"));
}

TEST_F(LineSymLinksTest, CancelledDialogChangesNothing) {
  MapPath = dir.file("map.qm3");
  QString path;
  dialogs.answerOpen(std::nullopt);
  ReadLineSymLinkFile(path, true);
  EXPECT_EQ(LineSymLinks, previous);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].file.title, QStringLiteral("Open Link File"));
  EXPECT_EQ(dialogs.asked()[0].file.filter,
            QStringLiteral("QOR Line/Sym Link Files (*.QCX)|*.qcx|All Files (*.*)|*.*"));
  EXPECT_EQ(dialogs.asked()[0].file.folder, dir.path());
}

TEST_F(LineSymLinksTest, RetryAfterATypedNameThatDoesNotExist) {
  QString path;
  // Answers are used in the order queued: a missing name, button 1 (Retry), then a good file. That
  // makes three questions, with the "File not found." box at index 1.
  dialogs.answerOpen(dir.file("typo.qcx")).answerButton(1).answerOpen(OneLineType);
  ReadLineSymLinkFile(path, true);
  EXPECT_EQ(path, OneLineType);
  EXPECT_EQ(LineSymLinks.size(), 1u);
  ASSERT_EQ(dialogs.asked().size(), 3u);
  EXPECT_EQ(dialogs.asked()[1].form.text, QStringLiteral("File not found."));
  EXPECT_EQ(dialogs.asked()[1].form.buttons, QStringLiteral("Retry|Cancel"));

  // The first half left a loaded table and a usable path. Both are put back, since an empty path
  // is what brings up the open dialog; button 2 then cancels.
  LineSymLinks = previous;
  path.clear();
  dialogs.answerOpen(dir.file("typo.qcx")).answerButton(2);
  ReadLineSymLinkFile(path, true);
  EXPECT_EQ(LineSymLinks, previous);
}

TEST_F(LineSymLinksTest, DamagedFilesLeaveTheTableAsItWasAndSaySo) {
  const QByteArray good = ReadAllBytes(OneLineType);
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Numbers are two base-250 digits, high digit first, so a digit runs from 0 to 249 (F9) and FA
  // cannot occur. F9 F9 announces 249 * 250 + 249 = 62499 entries in a four-byte file, and "00 02"
  // announces two entries where only one follows.
  const std::vector<Case> cases = {
      {"cut in a value", good.left(good.size() - 1)},
      {"cut before an entry", Hex("00 02 00 01 00 05")},
      {"absurd count", Hex("F9 F9 00 01")},
      {"digit of 250", Hex("00 01 00 01 FA 00")},
      {"bytes after the last entry", good + Hex("00")},
      {"empty file", QByteArray()},
  };
  for (const Case& c : cases) {
    LineSymLinks = previous;
    QString path = dir.file("damaged.qcx");
    WriteAllBytes(path, c.bytes);
    // A new recorder for each case, so that asked() holds just the one message this file caused.
    TestDialogs local;
    local.expectSystemBox();
    ReadLineSymLinkFile(path, false);
    EXPECT_EQ(LineSymLinks, previous) << c.name;
    ASSERT_EQ(local.asked().size(), 1u) << c.name;
    EXPECT_EQ(local.asked()[0].caption, QStringLiteral("File Error"));
    EXPECT_TRUE(local.asked()[0].text.contains(path)) << c.name;
  }
}

TEST_F(LineSymLinksTest, DefaultGeomorphicSetUsesTheSharedFile) {
  const QString savedRoot = DataRootFolder;
  DataRootFolder = dir.path();
  QDir().mkpath(dir.file("Tessaron/Symbol Set"));
  QFile::copy(OneLineType, dir.file("Tessaron/Symbol Set/riduda horizontal hex.qcx"));
  TheFakeTerrainSet().fileName = dir.file("Sets/Riduda Horizontal Hex.tst");
  // No file exists at this path. The read succeeds only by switching to the copy below
  // DataRootFolder, and the path then names that copy. The second half uses another set name,
  // which gets no such switch and so counts as a missing file.
  QString path = dir.file("Sets/Riduda Horizontal Hex.qcx");
  ReadLineSymLinkFile(path, false);
  EXPECT_EQ(path, dir.file("Tessaron/Symbol Set/riduda horizontal hex.qcx"));
  EXPECT_EQ(LineSymLinks.size(), 1u);

  LineSymLinks = previous;
  TheFakeTerrainSet().fileName = dir.file("Sets/Other.tst");
  path = dir.file("Sets/Other.qcx");
  ReadLineSymLinkFile(path, false);
  EXPECT_EQ(LineSymLinks, previous);
  DataRootFolder = savedRoot;
}
