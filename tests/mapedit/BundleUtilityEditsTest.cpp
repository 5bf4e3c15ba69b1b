// The bundle utility's folder buttons and its hidden remove and add operations: what they pick,
// list and repack, and that a cancelled, impossible or failed operation leaves the bundle as it
// was.
#include "Folders.h"
#include "MapArchive.h"
#include "TUtilities.h"
#include "TestSupport.h"
#include "ui_TUtilities.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

class BundleUtilityEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {ProgramFolder, DataRootFolder, MapsFolder};
    ProgramFolder = DataRootFolder = root.path();
    MapsFolder = root.file("Maps/");
    QDir().mkpath(root.file("Maps/Bundles"));
    QDir().mkpath(root.file("src"));
    WriteAllBytes(root.file("src/a.txt"), "alpha");
    WriteAllBytes(root.file("src/b.qm3"), "bravo bytes");
    WriteAllBytes(root.file("src/c.bmp"), QByteArray(1500, 'c'));
    ASSERT_EQ(WriteMapArchive({root.file("src/a.txt"), root.file("src/b.qm3"), root.file("src/c.bmp")}, bundle()), 1);
  }
  void TearDown() override {
    ProgramFolder = saved_[0];
    DataRootFolder = saved_[1];
    MapsFolder = saved_[2];
  }
  QString bundle() const { return root.file("Maps/Bundles/Pack.qmd"); }

  // Opens the utility with the bundle selected; its grid lists c.bmp, b.qm3, a.txt.
  std::unique_ptr<TUtilities> Open() {
    auto dialog = std::make_unique<TUtilities>(nullptr);
    dialog->form()->QMDList->setCurrentRow(0);
    EXPECT_EQ(dialog->Names(), (std::vector<QString>{"c.bmp", "b.qm3", "a.txt"}));
    return dialog;
  }
  void Mark(TUtilities& dialog, const QString& name) {
    const auto& names = dialog.Names();
    dialog.GridClick(int(std::find(names.begin(), names.end(), name) - names.begin()));
  }
  // The bundle's names in stored order, each with its bytes as extracted.
  std::vector<std::pair<QString, QByteArray>> Contents() {
    TempFolder out;
    EXPECT_GT(ExtractMapArchive(bundle(), out.file("x"), false), 0);
    std::vector<MapArchiveEntry> entries;
    EXPECT_EQ(ReadMapArchiveDirectory(bundle(), entries), 1);
    std::vector<std::pair<QString, QByteArray>> list;
    for (const MapArchiveEntry& entry : entries) list.emplace_back(entry.name, ReadAllBytes(out.file(entry.name)));
    return list;
  }
  bool WorkFolderLeftovers() const {
    return !QDir(SysTempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
  }

  TempFolder root;
  TestDialogs dialogs;

 private:
  std::array<QString, 3> saved_;
};

using Listing = std::vector<std::pair<QString, QByteArray>>;

TEST_F(BundleUtilityEdits, RemoveAndAddStayHiddenWhileTheFolderButtonsShow) {
  auto dialog = Open();
  dialog->show();
  Ui::TUtilities* ui = dialog->form();
  EXPECT_TRUE(ui->RemBtn->isHidden());
  EXPECT_TRUE(ui->AddBtn->isHidden());
  EXPECT_TRUE(ui->RemBtn->isEnabled());  // enabled with a bundle, as the hidden buttons are
  EXPECT_FALSE(ui->Button2->isHidden());
  EXPECT_FALSE(ui->Button3->isHidden());
  EXPECT_EQ(ui->Button2->text(), QStringLiteral("DIR"));
  EXPECT_EQ(ui->Button3->text(), QStringLiteral("DIR"));
}

// A heading click moves the grid's rows rather than making them again: a place a view holds on
// a file (a persistent index, as the view's own current cell is) follows the file to its new
// row, and its mark goes with it.
TEST_F(BundleUtilityEdits, SortingMovesTheRowsAViewHoldsOn) {
  auto dialog = Open();  // c.bmp, b.qm3, a.txt
  QAbstractItemModel* grid = dialog->form()->Grid->model();
  Mark(*dialog, QStringLiteral("b.qm3"));
  const QPersistentModelIndex held(grid->index(2, 0));
  ASSERT_EQ(held.data().toString(), QStringLiteral("a.txt"));
  const QVariant markedColour = grid->index(1, 0).data(Qt::BackgroundRole);
  const QVariant plainColour = grid->index(0, 0).data(Qt::BackgroundRole);
  ASSERT_NE(markedColour, plainColour);

  const struct {
    int column;
    std::vector<QString> order;
  } clicks[] = {
      {0, {"a.txt", "b.qm3", "c.bmp"}},  // names A to Z
      {2, {"a.txt", "b.qm3", "c.bmp"}},  // the direction turns: smallest first
      {2, {"c.bmp", "b.qm3", "a.txt"}},  // largest first
  };
  for (const auto& click : clicks) {
    dialog->HeaderClick(click.column);
    ASSERT_EQ(dialog->Names(), click.order);
    const int row = int(std::find(click.order.begin(), click.order.end(), "a.txt") - click.order.begin());
    EXPECT_TRUE(held.isValid());
    EXPECT_EQ(held.row(), row);
    EXPECT_EQ(held.data().toString(), QStringLiteral("a.txt"));
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(grid->index(r, 0).data(Qt::BackgroundRole), click.order[size_t(r)] == "b.qm3" ? markedColour : plainColour)
          << r;
  }
}

TEST_F(BundleUtilityEdits, RemovingMarkedFilesRepacksTheRestInGridOrderWithTheirDates) {
  std::vector<MapArchiveEntry> before;
  ASSERT_EQ(ReadMapArchiveDirectory(bundle(), before), 1);
  auto dialog = Open();
  Mark(*dialog, QStringLiteral("b.qm3"));
  dialogs.answerButton(1);  // "Remove selected file(s) from archive?" OK
  dialogs.answerButton(1);  // overwrite the bundle: Yes
  dialog->form()->RemBtn->click();
  ASSERT_GE(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Remove File(s)"));
  EXPECT_EQ(dialogs.asked()[0].form.buttons, QStringLiteral("OK|Cancel"));
  EXPECT_EQ(Contents(), (Listing{{"c.bmp", QByteArray(1500, 'c')}, {"a.txt", "alpha"}}));
  std::vector<MapArchiveEntry> after;
  ASSERT_EQ(ReadMapArchiveDirectory(bundle(), after), 1);
  EXPECT_EQ(after[1].date, before[0].date);  // a.txt keeps its stored time
  EXPECT_EQ(dialog->Names(), (std::vector<QString>{"c.bmp", "a.txt"}));
  EXPECT_TRUE(dialog->form()->ExtractQMD->isEnabled());
  EXPECT_FALSE(WorkFolderLeftovers());
}

// Each case leaves the bundle's bytes exactly as they were.
TEST_F(BundleUtilityEdits, RemoveThatCannotOrMustNotHappenKeepsTheBundle) {
  // Where the work folder can be made: below "sys_temp", else in the user's temporary folder
  // (a program folder the user may not write to), else nowhere.
  enum WorkFolder { InSysTemp, InUserTemp, Nowhere };
  struct Case {
    const char* what;
    std::vector<QString> marked;
    std::function<void(TestDialogs&)> script;
    WorkFolder workFolder;
    const char* status;
  } const cases[] = {
      {"nothing marked: no question", {}, [](TestDialogs&) {}, InSysTemp, "Status:-"},
      {"cancelled", {"a.txt"}, [](TestDialogs& d) { d.answerButton(2); }, InSysTemp, "Status:-"},
      {"every file marked: nothing to write",
       {"a.txt", "b.qm3", "c.bmp"},
       [](TestDialogs& d) { d.answerButton(1); },
       InSysTemp,
       "Could not complete operation."},
      {"overwrite declined", {"a.txt"}, [](TestDialogs& d) { d.answerButton(1).answerButton(2); }, InSysTemp, "Status:-"},
      {"no sys_temp, overwrite declined",
       {"a.txt"},
       [](TestDialogs& d) { d.answerButton(1).answerButton(2); },
       InUserTemp,
       "Status:-"},
      {"no work folder",
       {"a.txt"},
       [](TestDialogs& d) { d.answerButton(1).expectNote(); },
       Nowhere,
       "Status:-"},
  };
  const QByteArray original = ReadAllBytes(bundle());
  const QString userTemp = ProgramFolder + QStringLiteral("user tmp/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "sys_temp" as a plain file: no work folder can be made below it.
    QDir(SysTempFolder()).removeRecursively();
    if (c.workFolder != InSysTemp) WriteAllBytes(ProgramFolder + QStringLiteral("sys_temp"), "x");
    QDir(userTemp).removeRecursively();
    QDir().mkpath(userTemp);
    TempFolderOverride temporary(c.workFolder == Nowhere ? ProgramFolder + QStringLiteral("sys_temp/tmp/") : userTemp);
    auto dialog = Open();
    for (const QString& name : c.marked) Mark(*dialog, name);
    const size_t asked = dialogs.asked().size();
    c.script(dialogs);
    dialog->RemBtnClick();
    EXPECT_EQ(ReadAllBytes(bundle()), original);
    EXPECT_EQ(dialog->form()->Label2->text(), QString::fromLatin1(c.status));
    if (c.workFolder == Nowhere) {
      ASSERT_GT(dialogs.asked().size(), asked);
      EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Warning. Could not create sys work directory"));
    } else {
      EXPECT_FALSE(WorkFolderLeftovers());
      EXPECT_TRUE(QDir(userTemp).isEmpty()) << "nothing left in the user's temporary folder";
    }
    QFile::remove(ProgramFolder + QStringLiteral("sys_temp"));
    if (c.marked.empty()) {
      EXPECT_EQ(dialogs.asked().size(), asked);
    }
  }
}

TEST_F(BundleUtilityEdits, AddingReplacesTheSameNameInPlaceOrAppends) {
  WriteAllBytes(root.file("B.QM3"), "new bravo");
  WriteAllBytes(root.file("d.txt"), "delta");
  auto dialog = Open();
  dialogs.answerOpen(root.file("B.QM3")).answerButton(1);
  dialog->form()->AddBtn->click();
  EXPECT_EQ(dialog->form()->Label2->text(), QStringLiteral("Status: Operation complete."));
  EXPECT_EQ(Contents(), (Listing{{"c.bmp", QByteArray(1500, 'c')}, {"B.QM3", "new bravo"}, {"a.txt", "alpha"}}));
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked()[0].file.title, QStringLiteral("Open Map"));

  // The reloaded grid keeps its sorting (names Z to A in the locale's order); the new file goes
  // after the files in the order the grid shows them.
  const std::vector<QString> shown = dialog->Names();
  dialogs.answerOpen(root.file("d.txt")).answerButton(1);
  dialog->AddBtnClick();
  Listing expected;
  for (const QString& name : shown)
    expected.emplace_back(name, name == QLatin1String("c.bmp")   ? QByteArray(1500, 'c')
                                : name == QLatin1String("B.QM3") ? QByteArray("new bravo")
                                                                 : QByteArray("alpha"));
  expected.emplace_back("d.txt", "delta");
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(dialog->Names().size(), 4u);
  EXPECT_FALSE(WorkFolderLeftovers());
}

TEST_F(BundleUtilityEdits, AddCancelledOrFromADamagedBundleKeepsTheBundle) {
  auto dialog = Open();
  const QByteArray original = ReadAllBytes(bundle());
  dialogs.answerOpen(std::nullopt);
  dialog->AddBtnClick();
  EXPECT_EQ(ReadAllBytes(bundle()), original);
  EXPECT_EQ(dialog->form()->Label2->text(), QStringLiteral("Status:-"));

  // Cut short after it was listed: nothing can be unpacked, so nothing is repacked.
  const QByteArray cut = original.left(original.size() - 10);
  WriteAllBytes(bundle(), cut);
  WriteAllBytes(root.file("d.txt"), "delta");
  dialogs.answerOpen(root.file("d.txt")).expectNote();
  dialog->AddBtnClick();
  EXPECT_EQ(ReadAllBytes(bundle()), cut);
  EXPECT_EQ(dialog->form()->Label2->text(), QStringLiteral("Could not extract archive."));
  EXPECT_FALSE(WorkFolderLeftovers());
}

TEST_F(BundleUtilityEdits, SourceDirListsThePickedFolderAndDestinationDirReceivesTheFiles) {
  QDir().mkpath(root.file("elsewhere"));
  ASSERT_EQ(WriteMapArchive({root.file("src/a.txt")}, root.file("elsewhere/Other.qmd")), 1);
  TUtilities dialog(nullptr);
  Ui::TUtilities* ui = dialog.form();
  ASSERT_EQ(ui->QMDList->count(), 1);

  dialogs.answerFolder(std::nullopt);  // cancelled: nothing changes
  ui->Button2->click();
  EXPECT_EQ(ui->QMDList->item(0)->text(), QStringLiteral("Pack.qmd"));

  dialogs.answerFolder(root.file("elsewhere"));
  ui->Button2->click();
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].file.folder, ProgramFolder);  // nothing picked yet
  ASSERT_EQ(ui->QMDList->count(), 1);
  EXPECT_EQ(ui->QMDList->item(0)->text(), QStringLiteral("Other.qmd"));
  ui->QMDList->setCurrentRow(0);
  EXPECT_EQ(ui->Edit1->text(), root.file("elsewhere/Other.qmd"));
  EXPECT_EQ(ui->Edit2->text(), root.file("Maps/Other/Other.qmd"));

  QDir().mkpath(root.file("out"));
  dialogs.answerFolder(root.file("out"));
  ui->Button3->click();
  EXPECT_EQ(dialogs.asked().back().file.folder, root.file("elsewhere/"));  // the last pick
  EXPECT_EQ(ui->Edit2->text(), root.file("out/Other.qmd"));
  EXPECT_EQ(ui->QMDList->currentRow(), 0);  // the selection stays
  ui->ExtractQMD->click();
  EXPECT_EQ(ui->Label2->text(), QStringLiteral("Extraction complete."));
  EXPECT_EQ(ReadAllBytes(root.file("out/a.txt")), QByteArray("alpha"));
}

}  // namespace
