/*
 * Unpacks map bundles and repacks them with files removed or added. Selecting a bundle fills the
 * source and destination fields and loads the listing behind the grid; the later commands take
 * their paths from those fields, not from the list row. The listing holds the names and marks that
 * the handlers read. Removing and adding share one route: the whole bundle is unpacked into a work
 * folder, written again from a list of full paths, the work folder is deleted and the grid is
 * loaded again from disk.
 */
#include "TUtilities.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileText.h"
#include "FileDialogs.h"
#include "Folders.h"
#include "MapArchive.h"
#include "MapBundleFiles.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "WaitCursor.h"
#include "ui_TUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <optional>

TUtilities::TUtilities(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TUtilities>()) {
  ui->setupUi(this);
  // A Qt view does not take ownership of its model, so the listing is given the dialog as its
  // parent instead.
  contents = new MapBundleListing(this);
  ui->Grid->setModel(contents);
  ui->Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->Grid->setSelectionMode(QAbstractItemView::NoSelection);
  ui->Grid->verticalHeader()->hide();
  ui->Edit1->setReadOnly(true);
  connect(ui->QMDList, &QListWidget::currentRowChanged, this, [this](int row) { QMDListClick(row); });
  connect(ui->Grid, &QTableView::clicked, this, [this](const QModelIndex& cell) { GridClick(cell.row()); });
  connect(ui->Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { HeaderClick(column); });
  connect(ui->ExtractQMD, &QPushButton::clicked, this, [this] { ExtractQMDClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { accept(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { DirClick(false); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { DirClick(true); });
  connect(ui->RemBtn, &QPushButton::clicked, this, [this] { RemBtnClick(); });
  connect(ui->AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  FillBundleList();
  // Filling the list sends no selection signal, so the empty state of the fields and the grid is
  // set here.
  ClearContents();
}

// Defined here because the unique_ptr needs the complete Ui::TUtilities to delete it; the header
// only declares that class.
TUtilities::~TUtilities() = default;

void TUtilities::FillBundleList() {
  std::vector<QString> found;
  ListFilesMatching(BundleFolder() + QStringLiteral("*.qmd"), found);
  bundleNames.clear();
  // Clearing the list can change the current row, which would run QMDListClick while the names are
  // half rebuilt.
  const QSignalBlocker quiet(ui->QMDList);
  ui->QMDList->clear();
  for (const QString& path : found) {
    // Names and list items are added in step, so a list row is also the index into bundleNames.
    bundleNames.push_back(ExtractFileName(path));
    ui->QMDList->addItem(bundleNames.back());
  }
}

void TUtilities::ClearContents() {
  contents->clear();
  ui->Grid->setColumnWidth(0, 200);
  ui->Grid->setColumnWidth(1, 150);
  ui->Grid->setColumnWidth(2, 50);
  ui->Grid->setEnabled(false);
  ui->Edit1->clear();
  ui->Edit2->clear();
}

void TUtilities::QMDListClick(int row) {
  ui->Label2->setText(QStringLiteral("Status:-"));
  // Qt reports row -1 when nothing is current; it must be caught before the cast to size_t turns
  // it into a huge index.
  if (row < 0 || row >= int(bundleNames.size())) {
    ClearContents();
    return;
  }
  const QString name = bundleNames[size_t(row)];
  ui->Edit1->setText(BundleFolder() + name);
  ui->Edit1->setEnabled(false);
  ui->Edit2->setText(DestinationFor(name));
  ui->Edit2->setEnabled(true);
  // The path fields are set before this load, so on an empty or unreadable bundle ClearContents
  // has to empty them again.
  if (LoadBundleContents(ui->Edit1->text()) <= 0) {
    ClearContents();
    ui->ExtractQMD->setEnabled(false);
    return;
  }
  ui->ExtractQMD->setEnabled(true);
  ui->RemBtn->setEnabled(true);
  ui->AddBtn->setEnabled(true);
  ui->Grid->setEnabled(true);
}

QString TUtilities::BundleFolder() const {
  return bundleFolder.isEmpty() ? MapBundleFolder() : bundleFolder;
}

// The extractors unpack into the folder of this path: "Maps/<bundle name>/" unless a
// destination was picked.
QString TUtilities::DestinationFor(const QString& bundleName) const {
  // With no folder picked, "caves.qmd" gives "Maps/caves/caves.qmd" below the data root; with
  // "D:/out/" picked it gives "D:/out/caves.qmd". The picked folder must end in a slash, since the
  // name is appended directly.
  const QString folder = destinationFolder.isEmpty()
                             ? DataRootFolder + QStringLiteral("Maps/") + ChangeFileExt(bundleName, QString()) +
                                   QLatin1Char('/')
                             : destinationFolder;
  return folder + bundleName;
}

void TUtilities::DirClick(bool destination) {
  // Both buttons share the last picked folder; if it no longer exists, the picker starts at the
  // program folder.
  const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir() ? startFolder : ProgramFolder;
  const std::optional<QString> picked = Dialogs().chooseFolder(QStringLiteral("Select Directory"), start);
  if (!picked || picked->isEmpty()) return;
  startFolder = WithTrailingSlash(*picked);
  if (destination) {
    destinationFolder = startFolder;
    const int row = ui->QMDList->currentRow();
    // A new destination leaves the loaded contents and marks alone. With no row selected, it takes
    // effect at the next selection.
    if (row >= 0 && row < int(bundleNames.size())) ui->Edit2->setText(DestinationFor(bundleNames[size_t(row)]));
    return;
  }
  bundleFolder = startFolder;
  // The refill is silent and leaves no bundle selected, so the contents and the three buttons are
  // reset here by hand.
  FillBundleList();
  ClearContents();
  ui->ExtractQMD->setEnabled(false);
  ui->RemBtn->setEnabled(false);
  ui->AddBtn->setEnabled(false);
}

QString TUtilities::UnpackToWorkFolder(const QString& extractFailure) {
  // A fresh folder of the utility's own, so no other file in "sys_temp/" is touched; in the
  // user's temporary folder where the program folder cannot take it.
  const QString parent = SysTempFolder();
  std::optional<QTemporaryDir> work;
  if (QDir().mkpath(parent)) work.emplace(parent + QStringLiteral("bundle-XXXXXX"));
  // The second emplace destroys the failed first attempt. QTemporaryDir replaces the X characters
  // to get an unused name.
  if (!work || !work->isValid()) work.emplace(UserTempFolder() + QStringLiteral("qor3-bundle-XXXXXX"));
  if (!work->isValid()) {
    Dialogs().showMessage(QStringLiteral("Warning. Could not create sys work directory"));
    return {};
  }
  // The folder must outlive this local object, so automatic removal is off: a failed unpack
  // deletes it below, and after success the caller must.
  work->setAutoRemove(false);
  const QString folder = WithTrailingSlash(work->path());
  if (ExtractMapArchive(ui->Edit1->text(), folder + ExtractFileName(ui->Edit1->text()), true) < 0) {
    QDir(folder).removeRecursively();
    ui->Label2->setText(extractFailure);
    return {};
  }
  return folder;
}

namespace {
// Writes the bundle as WriteMapArchive does; a file name the bundle cannot keep, or the system's
// reason the bundle could not be written, is also said in a box, since the status line has no
// room for it.
int WriteBundleNamingRefusal(const std::vector<QString>& files, const QString& path) {
  RefusedTextWatch refused;
  QString reason;
  const int result = WriteMapArchive(files, path, &reason);
  const QString why = NotWrittenNote(reason, refused.refused() ? refused.text() : QString());
  // A failure without a note shows no box; the result is returned either way, so callers can set
  // their status line.
  if (result < 0 && !why.isEmpty())
    Dialogs().showMessage(QStringLiteral("Could not create map archive ") + path + why);
  return result;
}
}  // namespace

void TUtilities::ReloadContents() {
  const bool any = LoadBundleContents(ui->Edit1->text()) > 0;
  ui->ExtractQMD->setEnabled(any);
  ui->Grid->setEnabled(any);
}

void TUtilities::RemBtnClick() {
  if (!contents->anyMarked()) return;
  if (ShowMessageDialog(QStringLiteral("Remove File(s)"), QStringLiteral("Remove selected file(s) from archive?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("OK|Cancel")) != 1)
    return;
  WaitCursor wait;
  const QString work = UnpackToWorkFolder(QStringLiteral("Could not complete operation."));
  if (work.isEmpty()) return;
  std::vector<QString> kept = contents->unmarkedNames();
  // The work folder ends in a slash, so each bare name becomes the full path of its unpacked copy.
  for (QString& name : kept) name.prepend(work);
  // With nothing left there is no bundle to write; the old one stays as it was.
  if (WriteBundleNamingRefusal(kept, ui->Edit1->text()) < 0) ui->Label2->setText(QStringLiteral("Could not complete operation."));
  QDir(work).removeRecursively();
  // Loaded again after a failure too, so the grid shows what the bundle on disk really holds.
  ReloadContents();
}

void TUtilities::AddBtnClick() {
  const QString added = ShowOpenDialog(1);
  if (added.isEmpty()) return;
  WaitCursor wait;
  const QString addedName = ExtractFileName(added);
  const std::vector<QString> names = contents->names();
  // The count of names stands for "no match". With a.qm3 and b.jpg listed, adding B.JPG sets this
  // to 1 and replaces the second entry; adding c.txt leaves it at 2 and appends.
  size_t replaced = names.size();
  for (size_t i = 0; i < names.size() && replaced == names.size(); ++i)
    if (names[i].toUpper() == addedName.toUpper()) replaced = i;
  const QString work = UnpackToWorkFolder(QStringLiteral("Could not extract archive."));
  if (work.isEmpty()) return;
  std::vector<QString> files;
  for (const QString& name : names) files.push_back(work + name);
  // The added file is passed by its own path and is not copied into the work folder; a replaced
  // entry's unpacked copy is simply left out of the list.
  if (replaced < files.size()) files[replaced] = added;
  else files.push_back(added);
  ui->Label2->setText(WriteBundleNamingRefusal(files, ui->Edit1->text()) > 0 ? QStringLiteral("Status: Operation complete.")
                                                                     : QStringLiteral("Status: Error"));
  QDir(work).removeRecursively();
  ReloadContents();
}

int TUtilities::LoadBundleContents(const QString& path) {
  const int read = contents->load(path);
  // A missing bundle gives no message here; an empty one and other failures do. Callers get the
  // count of listed files, not the reader's code.
  if (read == ArchiveEmpty)
    Dialogs().showMessage(QStringLiteral("QMD Extract Error: No files in archive."));
  else if (read < 0 && read != ArchiveMissing)
    Dialogs().showMessage(QStringLiteral("QMD Extract Error: 00001"));
  return contents->count();
}

void TUtilities::GridClick(int row) { contents->toggleMark(row); }

void TUtilities::HeaderClick(int column) { contents->clickHeading(column); }

void TUtilities::ExtractQMDClick() {
  const QStringList marked = contents->markedNames();
  bool onlyMarked = false;
  // Asked only for a partial selection: 2 marked of 5 asks, while 0 or 5 marked unpacks everything
  // at once. Any answer but the first button also unpacks everything.
  if (!marked.isEmpty() && marked.size() < contents->count())
    onlyMarked = ShowMessageDialog(QStringLiteral("File Extraction"),
                                   QStringLiteral("Extract only the selected files or all files?"),
                                   QStringLiteral("mtConfirmation"),
                                   QStringLiteral("Selected|All")) == 1;
  int result;
  {
    WaitCursor wait;
    result = onlyMarked ? ExtractMapArchiveFiles(ui->Edit1->text(), ui->Edit2->text(), marked, true)
                        : ExtractMapArchive(ui->Edit1->text(), ui->Edit2->text(), true);
  }
  // A result of 0 counts as not completed, as a negative one does.
  ui->Label2->setText(result < 1 ? QStringLiteral("Extraction could not complete.")
                                 : QStringLiteral("Extraction complete."));
}
