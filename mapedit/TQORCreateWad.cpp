/*
 * Writes the open map and its companion files into one archive and reports the outcome.
 * Button1Click only starts CreateArchive, which collects the file list, makes the folder and
 * writes the bundle. A result of 0 from the writer passes without a message, while 1 and negative
 * values each bring one up.
 */
#include "TQORCreateWad.h"

#include "BinaryIO.h"
#include "DialogSeam.h"
#include "FileText.h"
#include "MapArchive.h"
#include "MapBundleFiles.h"
#include "MapGlobals.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "WaitCursor.h"
#include "ui_TQORCreateWad.h"

#include <QDir>

TQORCreateWad::TQORCreateWad(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TQORCreateWad>()) {
  ui->setupUi(this);
  ui->cbIncSymSet->setChecked(false);
  connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ui->btnCancel, &QPushButton::clicked, this, [this] { reject(); });
  FormActivate();
}

TQORCreateWad::~TQORCreateWad() = default;

void TQORCreateWad::FormActivate() {
  ui->Label1->setText(QStringLiteral("Map: ") + ExtractFileName(MapPath));
  ui->Label3->setText(QStringLiteral("Map Location: ") + ExtractFilePath(MapPath));
}

void TQORCreateWad::Button1Click() { CreateArchive(); }

int TQORCreateWad::CreateArchive() {
  if (MapPath.isEmpty()) return 0;
  const MapBundleFiles list = CollectMapBundleFiles(ui->cbIncSymSet->isChecked());
  // A file list that could not be collected stops the work here, before any folder or archive is
  // made.
  if (!list.error.isEmpty()) {
    Dialogs().showMessage(list.error);
    return -1;
  }
  const QString bundle = MapBundlePath();
  int result;
  // Lives outside the block below because the failure message still needs its text once the wait
  // cursor has gone.
  RefusedTextWatch refused;
  QString reason;
  {
    WaitCursor wait;
    // The bundles folder is made on first use rather than failing the first bundle.
    QDir().mkpath(MapBundleFolder());
    result = WriteMapArchive(list.files, bundle, &reason, list.names);
  }
  if (result == 1)
    Dialogs().showMessage(QStringLiteral("Map Archive ") + bundle + QStringLiteral(" created."));
  else if (result < 0)
    Dialogs().showMessage(QStringLiteral("Could not create map archive ") + bundle +
                          NotWrittenNote(reason, refused.refused() ? refused.text() : QString()));
  return result;
}
