#include "TUtilities.h"

#include "DialogSeam.h"
#include "FileDialogs.h"
#include "Folders.h"
#include "MapArchive.h"
#include "MapBundleFiles.h"
#include "Paths.h"
#include "WaitCursor.h"
#include "ui_TUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPalette>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

TUtilities::TUtilities(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TUtilities>()) {
  ui->setupUi(this);
  ui->Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui->Grid->setSelectionMode(QAbstractItemView::NoSelection);
  ui->Grid->verticalHeader()->hide();
  ui->Edit1->setReadOnly(true);
  connect(ui->QMDList, &QListWidget::currentRowChanged, this, [this](int row) { QMDListClick(row); });
  connect(ui->Grid, &QTableWidget::cellClicked, this, [this](int row, int) { GridClick(row); });
  connect(ui->Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { HeaderClick(column); });
  connect(ui->ExtractQMD, &QPushButton::clicked, this, [this] { ExtractQMDClick(); });
  connect(ui->Button1, &QPushButton::clicked, this, [this] { accept(); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { DirClick(false); });
  connect(ui->Button3, &QPushButton::clicked, this, [this] { DirClick(true); });
  connect(ui->RemBtn, &QPushButton::clicked, this, [this] { RemBtnClick(); });
  connect(ui->AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  FillBundleList();
  ClearContents();
}

TUtilities::~TUtilities() = default;

void TUtilities::FillBundleList() {
  std::vector<QString> found;
  ListFilesMatching(BundleFolder() + QStringLiteral("*.qmd"), found);
  bundleNames.clear();
  const QSignalBlocker quiet(ui->QMDList);
  ui->QMDList->clear();
  for (const QString& path : found) {
    bundleNames.push_back(ExtractFileName(path));
    ui->QMDList->addItem(bundleNames.back());
  }
}

void TUtilities::ClearContents() {
  ui->Grid->clear();
  ui->Grid->setColumnCount(3);
  ui->Grid->setRowCount(0);
  ui->Grid->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Date"),
                                       QStringLiteral("Size")});
  ui->Grid->setColumnWidth(0, 200);
  ui->Grid->setColumnWidth(1, 150);
  ui->Grid->setColumnWidth(2, 50);
  ui->Grid->setEnabled(false);
  contentNames.clear();
  contentDates.clear();
  contentSizes.clear();
  contentSelected.clear();
  sortColumn = 0;
  sortDirection = 0;
  ui->Edit1->clear();
  ui->Edit2->clear();
}

void TUtilities::QMDListClick(int row) {
  ui->Label2->setText(QStringLiteral("Status:-"));
  if (row < 0 || row >= int(bundleNames.size())) {
    ClearContents();
    return;
  }
  const QString name = bundleNames[size_t(row)];
  ui->Edit1->setText(BundleFolder() + name);
  ui->Edit1->setEnabled(false);
  ui->Edit2->setText(DestinationFor(name));
  ui->Edit2->setEnabled(true);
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
  const QString folder = destinationFolder.isEmpty()
                             ? DataRootFolder + QStringLiteral("Maps/") + ChangeFileExt(bundleName, QString()) +
                                   QLatin1Char('/')
                             : destinationFolder;
  return folder + bundleName;
}

void TUtilities::DirClick(bool destination) {
  const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir() ? startFolder : ProgramFolder;
  const std::optional<QString> picked = Dialogs().chooseFolder(QStringLiteral("Select Directory"), start);
  if (!picked || picked->isEmpty()) return;
  startFolder = WithTrailingSlash(*picked);
  if (destination) {
    destinationFolder = startFolder;
    const int row = ui->QMDList->currentRow();
    if (row >= 0 && row < int(bundleNames.size())) ui->Edit2->setText(DestinationFor(bundleNames[size_t(row)]));
    return;
  }
  bundleFolder = startFolder;
  FillBundleList();
  ClearContents();
  ui->ExtractQMD->setEnabled(false);
  ui->RemBtn->setEnabled(false);
  ui->AddBtn->setEnabled(false);
}

QString TUtilities::UnpackToWorkFolder(const QString& extractFailure) {
  // A fresh folder of the utility's own, so no other file in "sys_temp/" is touched.
  const QString parent = SysTempFolder();
  std::optional<QTemporaryDir> work;
  if (QDir().mkpath(parent)) work.emplace(parent + QStringLiteral("bundle-XXXXXX"));
  if (!work || !work->isValid()) {
    Dialogs().showMessage(QStringLiteral("Warning. Could not create sys work directory"));
    return {};
  }
  work->setAutoRemove(false);
  const QString folder = WithTrailingSlash(work->path());
  if (ExtractMapArchive(ui->Edit1->text(), folder + ExtractFileName(ui->Edit1->text()), true) < 0) {
    QDir(folder).removeRecursively();
    ui->Label2->setText(extractFailure);
    return {};
  }
  return folder;
}

void TUtilities::ReloadContents() {
  const bool any = LoadBundleContents(ui->Edit1->text()) > 0;
  ui->ExtractQMD->setEnabled(any);
  ui->Grid->setEnabled(any);
}

void TUtilities::RemBtnClick() {
  if (std::find(contentSelected.begin(), contentSelected.end(), true) == contentSelected.end()) return;
  if (ShowMessageDialog(QStringLiteral("Remove File(s)"), QStringLiteral("Remove selected file(s) from archive?"),
                        QStringLiteral("mtConfirmation"), QStringLiteral("OK|Cancel")) != 1)
    return;
  WaitCursor wait;
  const QString work = UnpackToWorkFolder(QStringLiteral("Could not complete operation."));
  if (work.isEmpty()) return;
  std::vector<QString> kept;
  for (size_t i = 0; i < contentNames.size(); ++i)
    if (!contentSelected[i]) kept.push_back(work + contentNames[i]);
  // With nothing left there is no bundle to write; the old one stays as it was.
  if (WriteMapArchive(kept, ui->Edit1->text()) < 0) ui->Label2->setText(QStringLiteral("Could not complete operation."));
  QDir(work).removeRecursively();
  ReloadContents();
}

void TUtilities::AddBtnClick() {
  const QString added = ShowOpenDialog(1);
  if (added.isEmpty()) return;
  WaitCursor wait;
  const QString addedName = ExtractFileName(added);
  size_t replaced = contentNames.size();
  for (size_t i = 0; i < contentNames.size() && replaced == contentNames.size(); ++i)
    if (contentNames[i].toUpper() == addedName.toUpper()) replaced = i;
  const QString work = UnpackToWorkFolder(QStringLiteral("Could not extract archive."));
  if (work.isEmpty()) return;
  std::vector<QString> files;
  for (const QString& name : contentNames) files.push_back(work + name);
  if (replaced < files.size()) files[replaced] = added;
  else files.push_back(added);
  ui->Label2->setText(WriteMapArchive(files, ui->Edit1->text()) > 0 ? QStringLiteral("Status: Operation complete.")
                                                                     : QStringLiteral("Status: Error"));
  QDir(work).removeRecursively();
  ReloadContents();
}

int TUtilities::LoadBundleContents(const QString& path) {
  std::vector<MapArchiveEntry> entries;
  const int read = ReadMapArchiveDirectory(path, entries);
  if (read == ArchiveEmpty)
    Dialogs().showMessage(QStringLiteral("QMD Extract Error: No files in archive."));
  else if (read < 0 && read != ArchiveMissing)
    Dialogs().showMessage(QStringLiteral("QMD Extract Error: 00001"));
  contentNames.clear();
  contentDates.clear();
  contentSizes.clear();
  for (const MapArchiveEntry& entry : entries) {
    contentNames.push_back(entry.name);
    contentDates.push_back(entry.date);
    contentSizes.push_back(entry.size);
  }
  contentSelected.assign(contentNames.size(), false);
  SortContents();
  return int(contentNames.size());
}

QString TUtilities::SizeText(int32_t bytes) {
  if (bytes <= 999) return QStringLiteral("1 KB");
  return QLocale().toString(qRound64(double(bytes) * 0.001)) + QStringLiteral(" KB");
}

bool TUtilities::ComesBefore(size_t j, size_t i) const {
  if (sortColumn == 0) {
    const int order = QString::localeAwareCompare(contentNames[j], contentNames[i]);
    return sortDirection == 1 ? order < 0 : order > 0;
  }
  const std::vector<int32_t>& key = sortColumn == 1 ? contentDates : contentSizes;
  // Dates compare as the unsigned values they are (the year sits in the top bits).
  const uint32_t a = sortColumn == 1 ? uint32_t(key[j]) : uint32_t(int64_t(key[j]) + 0x80000000LL);
  const uint32_t b = sortColumn == 1 ? uint32_t(key[i]) : uint32_t(int64_t(key[i]) + 0x80000000LL);
  return sortDirection == 1 ? a > b : a < b;
}

void TUtilities::SortContents() {
  for (size_t i = 0; i < contentNames.size(); ++i) {
    size_t first = i;
    for (size_t j = i + 1; j < contentNames.size(); ++j)
      if (ComesBefore(j, first)) first = j;
    if (first == i) continue;
    std::swap(contentNames[i], contentNames[first]);
    std::swap(contentDates[i], contentDates[first]);
    std::swap(contentSizes[i], contentSizes[first]);
    const bool mark = contentSelected[i];
    contentSelected[i] = contentSelected[first];
    contentSelected[first] = mark;
  }
  Repaint();
}

void TUtilities::Repaint() {
  ui->Grid->setRowCount(int(contentNames.size()));
  const QPalette palette = ui->Grid->palette();
  for (size_t row = 0; row < contentNames.size(); ++row) {
    const QDateTime when = FromDosDateTime(contentDates[row]);
    const QString cells[3] = {contentNames[row],
                              when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : QString(),
                              SizeText(contentSizes[row])};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setForeground(contentSelected[row] ? QBrush(Qt::white) : QBrush(Qt::black));
      item->setBackground(contentSelected[row] ? palette.brush(QPalette::Highlight) : QBrush(Qt::white));
      ui->Grid->setItem(int(row), column, item);
    }
  }
}

void TUtilities::GridClick(int row) {
  if (row < 0 || row >= int(contentSelected.size())) return;
  contentSelected[size_t(row)] = !contentSelected[size_t(row)];
  Repaint();
}

void TUtilities::HeaderClick(int column) {
  if (column < 0 || column > 2) return;
  sortColumn = column;
  sortDirection = (sortDirection == 0 || sortDirection == 2) ? 1 : 2;
  SortContents();
}

void TUtilities::ExtractQMDClick() {
  QStringList marked;
  for (size_t i = 0; i < contentNames.size(); ++i)
    if (contentSelected[i]) marked << contentNames[i];
  bool onlyMarked = false;
  if (!marked.isEmpty() && marked.size() < int(contentNames.size()))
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
  ui->Label2->setText(result < 1 ? QStringLiteral("Extraction could not complete.")
                                 : QStringLiteral("Extraction complete."));
}
