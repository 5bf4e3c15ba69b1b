#pragma once
// The about box: the edition's title and picture, the machine's memory figures and the files of
// the open map with their dates. It fills itself each time it becomes the active window.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The operating system's memory status, in bytes (load in per cent).
struct MemoryStatus {
  int load = 0;
  uint64_t totalPhysical = 0, availablePhysical = 0;
  uint64_t totalVirtual = 0, availableVirtual = 0;
  uint64_t totalPageFile = 0, availablePageFile = 0;
};

// Reads /proc/meminfo: physical memory is the RAM, the page file the swap, and virtual memory
// the commit limit with what is not yet committed of it. All zero when it cannot be read.
MemoryStatus ReadMemoryStatus();
MemoryStatus ParseMemInfo(const QByteArray& text);

// One row of the memory panel: bar position and its two labels.
struct MemoryRow {
  int bar = 0;
  QString total;
  QString free;
};
// The four rows: memory load, physical (K), virtual (MB), page file (MB).
QList<MemoryRow> MemoryRows(const MemoryStatus& status);

// The six lines of the file list: the map, its symbol set, the line/symbol links, the rotation
// twins, the line definitions and the symbol/elevation links, each with its file's date.
QStringList LoadedFileLines();

class TAboutQOR3 : public QDialog {
 public:
  explicit TAboutQOR3(QWidget* parent = nullptr);

  // Title, picture and version by edition, the sound when "qor3.mp3" is in the current folder,
  // then the memory figures and the file list.
  void FormActivate();
  void ShowMemoryFigures();
  void ListLoadedFiles();

 protected:
  bool event(QEvent* event) override;

 private:
  QLabel* imgQOR3_ = nullptr;
  QLabel* imgJUX_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* version_ = nullptr;
  QProgressBar* bars_[4] = {};
  QLabel* totals_[4] = {};
  QLabel* frees_[4] = {};
  QPlainTextEdit* memo_ = nullptr;
};

// The box while it is open, else null.
extern TAboutQOR3* AboutQOR3;
