#include "LineSymLinks.h"

#include "DialogSeam.h"
#include "FileSystem.h"
#include "Folders.h"
#include "Paths.h"
#include "TerrainSetLink.h"

#include <QFile>

namespace {
// A link file holds two bytes per number; anything near this size is not a link file.
constexpr qint64 MaxLinkFileBytes = 16 * 1024 * 1024;

bool Exists(const QString& path) { return !path.isEmpty() && FileExistsSafe(LocalPath(path)); }
}  // namespace

int ParseLineSymLinkFile(const QString& path, DynamicArray<line_to_sym_link_struct>& table,
                          QString& error) {
  table.clear();
  const QString local = FindPathNoCase(LocalPath(path));
  QFile file(local.isEmpty() ? LocalPath(path) : local);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("The link file could not be opened.");
    return -1;
  }
  if (file.size() > MaxLinkFileBytes) {
    error = QStringLiteral("The link file is too large to be a link file.");
    return 0;
  }
  const QByteArray bytes = file.readAll();
  qsizetype at = 0;
  // Each number is two base-250 digits; a digit of 250 or more or a missing byte is damage.
  auto next = [&](int& value) {
    if (at + 2 > bytes.size()) {
      error = QStringLiteral("The link file ends before its last entry.");
      return false;
    }
    const int high = static_cast<uint8_t>(bytes[at]);
    const int low = static_cast<uint8_t>(bytes[at + 1]);
    at += 2;
    if (high >= 250 || low >= 250) {
      error = QStringLiteral("The link file holds a value that is not a link.");
      return false;
    }
    value = high * 250 + low;
    return true;
  };
  DynamicArray<line_to_sym_link_struct> read;
  int entries = 0;
  if (!next(entries)) return 0;
  // Every entry takes at least its own two-byte count.
  if (int64_t(entries) * 2 > bytes.size() - at) {
    error = QStringLiteral("The link file ends before its last entry.");
    return 0;
  }
  read.resize(size_t(entries));
  for (line_to_sym_link_struct& entry : read) {
    int values = 0;
    if (!next(values)) return 0;
    if (int64_t(values) * 2 > bytes.size() - at) {
      error = QStringLiteral("The link file ends before its last entry.");
      return 0;
    }
    entry.resize(size_t(values));
    for (int32_t& v : entry) {
      int value = 0;
      if (!next(value)) return 0;
      v = value;
    }
  }
  if (at != bytes.size()) {
    error = QStringLiteral("The link file holds more than its entries.");
    return 0;
  }
  table = std::move(read);
  return 1;
}

void ReadLineSymLinkFile(QString& path, bool ask) {
  if (TerrainSetLoaded() && !Exists(path) && IsDefaultGeomorphicSet(TerrainSetFileName())) {
    const QString shared =
        DataRootFolder + QStringLiteral("Tessaron/Symbol Set/riduda horizontal hex.qcx");
    if (Exists(shared)) path = shared;
  }
  if (!Exists(path) && ask) {
    path = ExtractFilePath(LocalPath(MapPath));
    // The user either picks an existing file or cancels; every round is one answer.
    while (true) {
      FileDialogRequest request;
      request.title = QStringLiteral("Open Link File");
      request.folder = ExtractFilePath(path);
      request.filter = QStringLiteral("QOR Line/Sym Link Files (*.QCX)|*.qcx|All Files (*.*)|*.*");
      const std::optional<QString> chosen = Dialogs().openFile(request);
      if (!chosen) return;
      path = *chosen;
      if (Exists(path)) break;
      if (ShowMessageDialog(QStringLiteral("Error"), QStringLiteral("File not found."),
                            QStringLiteral("mtError"), QStringLiteral("Retry|Cancel")) != 1)
        return;
    }
  }
  if (!Exists(path)) return;
  DynamicArray<line_to_sym_link_struct> table;
  QString error;
  const int result = ParseLineSymLinkFile(path, table, error);
  if (result != 1) {
    // Read apart, so a file that cannot be opened or is damaged leaves the table as it was.
    Dialogs().systemBox(QStringLiteral("File Error"),
                        QStringLiteral("Could not read the link file %1:\n%2\nThe links in use "
                                       "are kept.")
                            .arg(path, error));
    return;
  }
  LineSymLinks = std::move(table);
}
