/*
 * Exercises the search progress window, first by itself and then as the object a file search
 * obtains from the installed factory. The search tests point the global ProgramFolder at a
 * temporary tree, install a factory for one scope and run a real search inside it. Timers started
 * in the factory play the user or look at the window, and they fire only if the search lets events
 * run. ProgramFolder is put back by hand at the end of each search test.
 */
#include "FileSearch.h"
#include "FindFileForm.h"
#include "Folders.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Installs a factory for the duration of a test and removes it afterwards.
struct ProgressWindows {
  explicit ProgressWindows(SearchProgressFactory f) { InstallSearchProgressFactory(std::move(f)); }
  // The factory is cleared, not set back to an earlier one, so two of these must not overlap. The
  // factories below capture locals by reference and have to be gone before those locals are.
  ~ProgressWindows() { InstallSearchProgressFactory(nullptr); }
};
}  // namespace

TEST(FindFileForm, ShowsWhatIsSoughtAndWhere) {
  TFindFileForm form(QStringLiteral("Searching for file: a.tst"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Find File Or Folder"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Searching for file: a.tst"));
  EXPECT_EQ(form.CurrentFile->text(), QStringLiteral("-"));
  EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Cancel Search Now"));
  form.setCurrentFolder(QStringLiteral("Checking Folder: /x/"));
  EXPECT_EQ(form.CurrentFile->text(), QStringLiteral("Checking Folder: /x/"));
  EXPECT_FALSE(form.cancelled());
  form.BitBtn1->click();
  EXPECT_TRUE(form.cancelled());
}

TEST(FindFileForm, SearchShowsTheWindowAndItsCancelButtonWorksMidSearch) {
  TempFolder t;
  const QString saved = ProgramFolder;
  ProgramFolder = t.file("prog/");
  QDir().mkpath(ProgramFolder + "a/b");
  WriteAllBytes(ProgramFolder + "a/b/deep.tst", "x");
  QStringList seen;
  bool wasShown = false;
  {
    // The cancel press is queued before the search; it can only arrive if the search lets
    // pending events run.
    ProgressWindows windows([&](const QString& label) -> std::unique_ptr<SearchProgress> {
      auto form = std::make_unique<TFindFileForm>(label);
      // The button is the timer's context object, so the click is dropped if the window is
      // destroyed first.
      QTimer::singleShot(0, form->BitBtn1, &QPushButton::click);
      seen << label;
      return form;
    });
    DynamicArray<QString> found;
    DynamicArray<QString> searched;
    SearchFolderList(QStringLiteral("deep.tst"), QString(), ProgramFolder, false, false, false,
                     true, false, true, found, searched);
    // The file does exist two folders down, so an empty result shows that the click stopped the
    // search.
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(seen, QStringList{QStringLiteral("Searching for file: deep.tst")});
  }
  {
    ProgressWindows windows([&](const QString& label) -> std::unique_ptr<SearchProgress> {
      auto form = std::make_unique<TFindFileForm>(label);
      QTimer::singleShot(0, form.get(), [&wasShown, f = form.get()] { wasShown = f->isVisible(); });
      return form;
    });
    DynamicArray<QString> found;
    DynamicArray<QString> searched;
    SearchFolderList(QStringLiteral("deep.tst"), QString(), ProgramFolder, false, false, true,
                     true, false, true, found, searched);
    EXPECT_EQ(found, DynamicArray<QString>{ProgramFolder + "a/b/deep.tst"});
    EXPECT_TRUE(wasShown);
  }
  ProgramFolder = saved;
}

TEST(FindFileForm, LocateFileNeverShowsTheWindow) {
  TempFolder t;
  const QString saved = ProgramFolder;
  ProgramFolder = t.file("prog/");
  QDir().mkpath(ProgramFolder + "a");
  WriteAllBytes(ProgramFolder + "a/m.qm3", "x");
  bool shown = false;
  {
    ProgressWindows windows([&](const QString& label) -> std::unique_ptr<SearchProgress> {
      auto form = std::make_unique<TFindFileForm>(label);
      // The flag can only go from false to true, so one visible window is enough to fail the test,
      // even if others follow.
      QTimer::singleShot(0, form.get(), [&shown, f = form.get()] { shown = shown || f->isVisible(); });
      return form;
    });
    EXPECT_EQ(LocateFile(QStringLiteral("m.qm3"), QString()), ProgramFolder + "a/m.qm3");
  }
  EXPECT_FALSE(shown);
  ProgramFolder = saved;
}
