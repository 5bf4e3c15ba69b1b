/*
 * Builds the about dialog and refills it on activation. The activation event runs FormActivate,
 * which sets the edition's picture and title, may start a sound and calls ShowMemoryFigures, which
 * in turn ends with ListLoadedFiles. The memory figures pass from /proc/meminfo through
 * ParseMemInfo into a MemoryStatus in bytes, and MemoryRows turns that into percentages and label
 * texts. The file list comes from the global paths, so it shows what they hold at that moment.
 */
#include "AboutBox.h"

#include "Edition.h"
#include "ElevationShading.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "SetLineDefinitionFile.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

TAboutQOR3* AboutQOR3 = nullptr;

// A field that is missing or not a number comes out as 0. On return each available figure is at
// most its total, which MemoryRows relies on when it subtracts.
MemoryStatus ParseMemInfo(const QByteArray& text) {
  // Values in /proc/meminfo are in kB.
  auto field = [&](const char* name) -> uint64_t {
    // The colon makes the whole name match, so a longer name that begins alike is passed over.
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : text.split('\n')) {
      if (!line.startsWith(key)) continue;
      // With "MemTotal:   2048 kB" the rest simplifies to "2048 kB", the first part is 2048 and
      // the result is 2097152 bytes.
      const QList<QByteArray> parts = line.mid(key.size()).simplified().split(' ');
      bool ok = false;
      const uint64_t kb = parts.isEmpty() ? 0 : parts[0].toULongLong(&ok);
      return ok ? kb * 1024 : 0;
    }
    return 0;
  };
  MemoryStatus s;
  s.totalPhysical = field("MemTotal");
  // The figures are unsigned: an available amount above its total would wrap to a huge number in
  // the later subtraction, so it is capped here.
  s.availablePhysical = std::min(field("MemAvailable"), s.totalPhysical);
  s.totalPageFile = field("SwapTotal");
  s.availablePageFile = std::min(field("SwapFree"), s.totalPageFile);
  s.totalVirtual = field("CommitLimit");
  const uint64_t committed = field("Committed_AS");
  // Linux can commit more than the limit; then nothing counts as available, instead of the
  // difference wrapping. A limit of 8 GB with 10 GB committed gives 0, which MemoryRows shows as
  // 100 per cent used.
  s.availableVirtual = committed < s.totalVirtual ? s.totalVirtual - committed : 0;
  if (s.totalPhysical > 0)
    s.load = int(double(s.totalPhysical - s.availablePhysical) * 100.0 / double(s.totalPhysical));
  return s;
}

MemoryStatus ReadMemoryStatus() {
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ParseMemInfo(file.read(64 * 1024));
}

QList<MemoryRow> MemoryRows(const MemoryStatus& s) {
  // The share is cut, not rounded: 3 in total with 1 available gives 66. A total of 0, as on a
  // machine without swap, gives 0 and avoids the division.
  auto used = [](uint64_t total, uint64_t available) {
    return total == 0 ? 0 : int(double(total - available) * 100.0 / double(total));
  };
  auto mb = [](uint64_t bytes) { return QString::number(uint64_t(double(bytes) / 1048576.0)); };
  QList<MemoryRow> rows;
  // The rows keep the order of the captions in the constructor, since ShowMemoryFigures pairs them
  // with the bars by index. This one has no texts because the first bar has no labels.
  rows << MemoryRow{s.load, QString(), QString()};
  rows << MemoryRow{used(s.totalPhysical, s.availablePhysical),
                    QString::number(s.totalPhysical >> 10) + QStringLiteral(" K Total"),
                    QString::number(s.availablePhysical >> 10) + QStringLiteral(" K Free")};
  rows << MemoryRow{used(s.totalVirtual, s.availableVirtual),
                    mb(s.totalVirtual) + QStringLiteral(" MB Total"),
                    mb(s.availableVirtual) + QStringLiteral(" MB Free")};
  rows << MemoryRow{used(s.totalPageFile, s.availablePageFile),
                    mb(s.totalPageFile) + QStringLiteral(" MB Total"),
                    mb(s.availablePageFile) + QStringLiteral(" MB Free")};
  return rows;
}

QStringList LoadedFileLines() {
  // The table holds the addresses of the globals, so each call reads the current paths; its order
  // is the order of the lines.
  const std::pair<const char*, const QString*> files[] = {
      {"MAP File:  ", &MapPath},         {"Symbol Set:  ", &MapSymbolSetFile},
      {"QCX File:  ", &LineSymLinkFile}, {"ALT File:  ", &AltSymbolsFile},
      {"LDF File:  ", &LineDefFile},     {"QEX File:  ", &SymElevLinkFile},
  };
  QStringList lines;
  for (const auto& [prefix, path] : files) {
    QString line = QString::fromLatin1(prefix);
    if (path->isEmpty()) {
      line += QLatin1Char('-');
    } else {
      line += *path;
      const QFileInfo info(*path);
      if (info.exists()) {
        const QLocale locale;
        const QDateTime written = info.lastModified();
        line += QStringLiteral("   ") + locale.toString(written.date(), QLocale::ShortFormat) +
                QLatin1Char(' ') + locale.toString(written.time(), QLocale::LongFormat);
      } else {
        line += QStringLiteral("   Unknown Date");
      }
    }
    lines << line;
  }
  return lines;
}

namespace {
// The two title pictures: a hex in the edition family's colour.
QPixmap TitlePicture(QColor colour) {
  QPixmap picture(64, 64);
  // A new pixmap's content is undefined until filled; transparent lets the panel show around the
  // hex.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(QPen(Qt::black, 2));
  // Corners run clockwise from the top left. They stay at least 2 pixels inside the 64 pixel
  // square, so the outline, 1 pixel to either side of the edge, is not cut off.
  const QPointF hex[] = {{16, 4}, {48, 4}, {62, 32}, {48, 60}, {16, 60}, {2, 32}};
  painter.drawPolygon(hex, 6);
  return picture;
}
}  // namespace

TAboutQOR3::TAboutQOR3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutQOR3"));
  setWindowTitle(QStringLiteral("About "));
  // CustomizeWindowHint drops the default title bar buttons, leaving a bare title; the OK button
  // closes the box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);

  auto* titlePanel = new QWidget(this);
  titlePanel->setObjectName(QStringLiteral("pnlTitle"));
  auto* titleRow = new QHBoxLayout(titlePanel);
  imgQOR3_ = new QLabel(titlePanel);
  imgQOR3_->setObjectName(QStringLiteral("imgQOR3"));
  imgQOR3_->setPixmap(TitlePicture(QColor(40, 110, 40)));
  imgJUX_ = new QLabel(titlePanel);
  imgJUX_->setObjectName(QStringLiteral("imgJUX"));
  imgJUX_->setPixmap(TitlePicture(QColor(150, 110, 40)));
  titleRow->addWidget(imgQOR3_);
  titleRow->addWidget(imgJUX_);
  auto* titleTexts = new QVBoxLayout;
  title_ = new QLabel(titlePanel);
  title_->setObjectName(QStringLiteral("Label5"));
  QFont bold = title_->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  title_->setFont(bold);
  version_ = new QLabel(QStringLiteral("Version:0.79 (Beta)"), titlePanel);
  version_->setObjectName(QStringLiteral("Label14"));
  titleTexts->addWidget(title_);
  titleTexts->addWidget(version_);
  for (const char* notice : {"A hex-grid map and board game editor.", "Built with Qt."}) {
    auto* label = new QLabel(QString::fromLatin1(notice), titlePanel);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    titleTexts->addWidget(label);
  }
  titleRow->addLayout(titleTexts, 1);
  layout->addWidget(titlePanel);

  auto* panel2 = new QWidget(this);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* panel2Layout = new QVBoxLayout(panel2);
  panel2Layout->addWidget(new QLabel(QStringLiteral("System Resources:"), panel2));
  auto* panel1 = new QWidget(panel2);
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto* rows = new QVBoxLayout(panel1);
  const char* captions[] = {"Memory Load", "Physical Memory Usage", "Virtual Memory Usage",
                            "Page File Usage"};
  for (int i = 0; i < 4; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromLatin1(captions[i]), panel1));
    bars_[i] = new QProgressBar(panel1);
    bars_[i]->setObjectName(QStringLiteral("ProgressBar%1").arg(i + 1));
    bars_[i]->setRange(0, 100);
    row->addWidget(bars_[i], 1);
    // The memory load row is a bar alone, so totals_[0] and frees_[0] stay null and must be tested
    // before use. The other rows get Label7 and Label8, Label9 and Label10, Label11 and Label12.
    if (i > 0) {
      totals_[i] = new QLabel(panel1);
      totals_[i]->setObjectName(QStringLiteral("Label%1").arg(5 + 2 * i));
      frees_[i] = new QLabel(panel1);
      frees_[i]->setObjectName(QStringLiteral("Label%1").arg(6 + 2 * i));
      row->addWidget(totals_[i]);
      row->addWidget(frees_[i]);
    }
    rows->addLayout(row);
  }
  panel2Layout->addWidget(panel1);
  panel2Layout->addWidget(new QLabel(QStringLiteral("File Load:"), panel2));
  memo_ = new QPlainTextEdit(panel2);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: #004080; }"));
  panel2Layout->addWidget(memo_);
  layout->addWidget(panel2);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // Which picture applies is decided only on activation.
  imgQOR3_->hide();
  imgJUX_->hide();
}

// The base class handles the event first and its answer is passed on unchanged. Activation also
// happens when the user comes back from another window, so whatever FormActivate does must bear
// repeating while the box is open.
bool TAboutQOR3::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

void TAboutQOR3::FormActivate() {
  // Both are hidden first so that at most one shows after the switch. An edition without a case
  // shows neither and leaves the title as it was.
  imgQOR3_->hide();
  imgJUX_->hide();
  switch (Edition) {
    case 1:
      imgQOR3_->show();
      title_->setText(QStringLiteral("QOR 3"));
      break;
    case 2:
      imgJUX_->show();
      title_->setText(QStringLiteral("Vantrel"));
      version_->setText(QStringLiteral("Version 0.91"));
      break;
    case 3:
      imgJUX_->show();
      title_->setText(QStringLiteral("Tessaron"));
      break;
    case 4:
      imgQOR3_->show();
      title_->setText(QStringLiteral("QOR 3 Dev"));
      break;
    default:
      break;
  }
  // The bare name is looked up in the current folder, and the sound is passed on with its absolute
  // path. A missing file, or a folder of that name, means no sound.
  const QString sound = QStringLiteral("qor3.mp3");
  if (QFileInfo(sound).isFile()) PlaySoundFile(QFileInfo(sound).absoluteFilePath(), 1);
  ShowMemoryFigures();
}

void TAboutQOR3::ShowMemoryFigures() {
  // All four rows come from a single reading, so they agree with one another.
  const QList<MemoryRow> rows = MemoryRows(ReadMemoryStatus());
  for (int i = 0; i < 4; ++i) {
    bars_[i]->setValue(rows[i].bar);
    if (totals_[i]) totals_[i]->setText(rows[i].total);
    if (frees_[i]) frees_[i]->setText(rows[i].free);
  }
  ListLoadedFiles();
}

void TAboutQOR3::ListLoadedFiles() {
  // Without clearing, each activation would add the lines again.
  memo_->clear();
  for (const QString& line : LoadedFileLines()) memo_->appendPlainText(line);
  // Puts the cursor back at the top so that the map's line is in view, however far the box was
  // scrolled.
  QTextCursor start = memo_->textCursor();
  start.movePosition(QTextCursor::Start);
  memo_->setTextCursor(start);
  memo_->ensureCursorVisible();
}
