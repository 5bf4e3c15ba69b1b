// "Create Map Bundle" and "Extract Map Bundle" from the main window on the sample map: the
// bundle holds the map (and its set files when asked), lands in "Maps/Bundles/", and the
// utility lists, sorts, marks and extracts its files.
#include "MapArchive.h"
#include "MapEditFixture.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "TQORCreateWad.h"
#include "TUtilities.h"
#include "ui_TMainForm.h"
#include "ui_TQORCreateWad.h"
#include "ui_TUtilities.h"

#include <algorithm>

namespace {
// Packs the sample map into a bundle, reads the bundle back and unpacks it, both through the
// dialogs the menu opens and by calling the archive functions directly. For the menu route
// RunModalWith installs a function that acts as the user inside the modal dialog, so expected
// notes and answers are set before the click that raises them. The bundle lands under the path
// given by bundle(), where the utility dialog then lists it. TearDown puts the earlier runner back
// if one was replaced.
class BundleDialogsTest : public MapEditFixture {
 protected:
  void TearDown() override {
    if (runnerReplaced) SetModalRunner(previousRunner);
    MapEditFixture::TearDown();
  }
  void RunModalWith(std::function<int(QDialog&)> runner) {
    // Only the first call keeps the earlier runner. Storing it again would keep the test's own
    // function, which refers to that test's local variables, and TearDown would install it after
    // they are gone.
    if (!runnerReplaced) previousRunner = SetModalRunner(std::move(runner));
    else SetModalRunner(std::move(runner));
    runnerReplaced = true;
  }
  QString bundle() const { return folder.file("Maps/Bundles/Sample Map.QMD"); }
  std::function<int(QDialog&)> previousRunner;
  // A flag of its own, since an empty previousRunner could not tell "not replaced" from "no runner
  // before".
  bool runnerReplaced = false;
};
}  // namespace

TEST_F(BundleDialogsTest, CreateWithTheSetThenExtractTheMarkedFile) {
  auto form = make("4");
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  ASSERT_TRUE(form->form()->MM_CreateMapWAD->isEnabled());

  RunModalWith([&](QDialog& d) {
    // The cast to a reference throws if another dialog opens, so the test cannot go on with the
    // wrong one.
    auto& dialog = dynamic_cast<TQORCreateWad&>(d);
    EXPECT_EQ(dialog.form()->Label1->text(), QStringLiteral("Map: Sample Map.qm3"));
    EXPECT_FALSE(dialog.form()->cbIncSymSet->isChecked());
    dialog.form()->cbIncSymSet->setChecked(true);
    dialogs.expectNote();
    dialog.form()->Button1->click();
    return int(QDialog::Rejected);
  });
  form->form()->MM_CreateMapWAD->trigger();
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().text,
            QStringLiteral("Map Archive ") + bundle() + QStringLiteral(" created."));

  std::vector<MapArchiveEntry> entries;
  ASSERT_EQ(ReadMapArchiveDirectory(bundle(), entries), 1);
  ASSERT_GE(entries.size(), 2u);  // the map and at least its terrain set
  EXPECT_EQ(entries[0].name, QStringLiteral("Sample Map.qm3"));
  const QString setName = ExtractFileName(MapSymbolSetFile);
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const MapArchiveEntry& e) {
    return e.name.compare(setName, Qt::CaseInsensitive) == 0;
  })) << setName.toStdString();

  const size_t asked = dialogs.asked().size();
  RunModalWith([&](QDialog& d) -> int {
    auto& dialog = dynamic_cast<TUtilities&>(d);
    Ui::TUtilities* ui = dialog.form();
    EXPECT_FALSE(ui->ExtractQMD->isEnabled());
    // An ASSERT macro returns without a value and cannot be used in a function returning int, so
    // the failure is added by hand and the dialog left.
    if (ui->QMDList->count() != 1) {
      ADD_FAILURE() << "bundles listed: " << ui->QMDList->count();
      return int(QDialog::Rejected);
    }
    ui->QMDList->setCurrentRow(0);
    EXPECT_EQ(ui->Edit2->text(), folder.file("Maps/Sample Map/Sample Map.QMD"));
    EXPECT_TRUE(ui->ExtractQMD->isEnabled());
    EXPECT_EQ(dialog.Names().size(), entries.size());
    // A freshly listed bundle shows its names from Z to A; the first header click turns that.
    EXPECT_GT(QString::localeAwareCompare(dialog.Names().front(), dialog.Names().back()), 0);
    dialog.HeaderClick(0);
    EXPECT_LT(QString::localeAwareCompare(dialog.Names().front(), dialog.Names().back()), 0);
    EXPECT_EQ(ui->Grid->model()->index(0, 0).data().toString(), dialog.Names().front());

    // Read after the header click, so that it names the file in row 0 of the grid as now sorted.
    const QString chosen = dialog.Names()[0];
    dialog.GridClick(0);
    dialogs.answerButton(1);  // "Selected"
    ui->ExtractQMD->click();
    EXPECT_EQ(ui->Label2->text(), QStringLiteral("Extraction complete."));
    EXPECT_EQ(QDir(folder.file("Maps/Sample Map")).entryList(QDir::Files), QStringList{chosen});
    return int(QDialog::Accepted);
  });
  form->form()->MM_OpenMapWAD->trigger();
  ASSERT_EQ(dialogs.asked().size(), asked + 1);
  EXPECT_EQ(dialogs.asked().back().form.buttons, QStringLiteral("Selected|All"));
}

TEST_F(BundleDialogsTest, AMissingLayerPictureWritesNoBundle) {
  auto form = make("4");
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  layer_struct pictures;
  pictures.Kind = LayerImage;
  pictures.Images.resize(2);
  pictures.Images[1].FileName = "nowhere.bmp";  // the empty name before it is skipped
  MapLayers.push_back(pictures);
  // The list holds layer indexes, so the new last layer enters as size minus one.
  LayerDrawOrder.push_back(int32_t(MapLayers.size() - 1));

  TQORCreateWad dialog(form.get());
  dialogs.expectNote();
  EXPECT_EQ(dialog.CreateArchive(), -1);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Error: Bitmap not Found: nowhere.bmp"));
  EXPECT_FALSE(QFileInfo::exists(bundle()));
}

// The map's terrain set is a link into a shared folder, to a set of another name: the bundle
// holds the set's files from where the set lies (its sheets, line definitions, links and twins),
// under the names the map finds them by, so that they unpack into a set that opens whole.
TEST_F(BundleDialogsTest, ABundleOfAMapWhoseSetIsALinkHoldsTheSetsFilesWhereItLies) {
  ASSERT_TRUE(QDir().mkpath(folder.file("Shared")));
  const QString sets = folder.file("Symbol Sets/");
  QStringList moved;
  for (const QString& name : QDir(sets).entryList({"Default Terrain*"}, QDir::Files)) {
    // Keeps the rest of each name: Default Terrain.ldf becomes Woodland.ldf.
    const QString to = QStringLiteral("Woodland") + name.mid(int(qstrlen("Default Terrain")));
    ASSERT_TRUE(QFile::rename(sets + name, folder.file("Shared/" + to)));
    moved << to;
  }
  ASSERT_TRUE(moved.contains("Woodland.ldf"));
  WriteAllBytes(folder.file("Shared/Woodland.alt"),
                Hex("00 00 01 2C 00 00 00 01 FF FF FF FF 00 00 00 02 FF FF FF FF"));
  WriteAllBytes(folder.file("Shared/Woodland.qcx"), Hex("00 01 00 02 00 01 80 00"));
  moved << "Woodland.alt" << "Woodland.qcx";
  // A relative link is resolved from the folder it lies in, so ../Shared leads from Symbol Sets to
  // the moved files. The old name is free only after the renaming above.
  ASSERT_TRUE(QFile::link("../Shared/Woodland.tst", sets + "Default Terrain.tst"));

  auto form = make("4");
  ASSERT_EQ(form->OpenMap(sample, false), 1);
  EXPECT_EQ(AltSymbols.size(), 1u) << "the twins beside the file the link leads to";
  EXPECT_EQ(LineSymLinks.size(), 1u) << "and the links";
  TQORCreateWad dialog(form.get());
  dialog.form()->cbIncSymSet->setChecked(true);
  dialogs.expectNote();
  ASSERT_EQ(dialog.CreateArchive(), 1);
  EXPECT_EQ(dialogs.asked().back().text,
            QStringLiteral("Map Archive ") + bundle() + QStringLiteral(" created."));

  // The files land in Unpacked; the last part of the target path, x, does not become part of it.
  ASSERT_GT(ExtractMapArchive(bundle(), folder.file("Unpacked/x"), false), 0);
  QStringList unpacked = QDir(folder.file("Unpacked")).entryList(QDir::Files);
  // The map is taken out of the list, which then has to match the set's files alone.
  unpacked.removeOne("Sample Map.qm3");
  QStringList expected;
  for (const QString& name : moved) expected << QStringLiteral("Default Terrain") + name.mid(int(qstrlen("Woodland")));
  unpacked.sort();
  expected.sort();
  EXPECT_EQ(unpacked, expected);
  for (const QString& name : moved) {
    const QString packed = QStringLiteral("Default Terrain") + name.mid(int(qstrlen("Woodland")));
    // Equal bytes show that the packed file came from the shared folder, though it carries the
    // link's name: Default Terrain.alt is compared with Woodland.alt.
    EXPECT_EQ(ReadAllBytes(folder.file("Unpacked/" + packed)), ReadAllBytes(folder.file("Shared/" + name)))
        << packed.toStdString();
  }
}

TEST(BundleUtilityTest, SizesInWholeKilobytes) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "1 KB"}, {999, "1 KB"}, {1000, "1 KB"}, {1600, "2 KB"}, {25400, "25 KB"}};
  // An empty file still counts as 1 KB, and 1600 bytes give 2 KB, so the result is not just cut
  // off.
  for (const auto& [bytes, text] : cases) EXPECT_EQ(MapBundleListing::SizeText(bytes), text) << bytes;
}
