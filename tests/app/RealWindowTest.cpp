// The real program in a real window: under a virtual X server it is started with the shipped
// sample map on its command line, and a screenshot of the screen must show the map's terrain.
// The screenshot is taken by this same test program, started again on the X server in its
// grabbing role.
#include "Edition.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
const char* SampleMap = "Maps/Sample Map.qm3";

bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + QDir(from).relativeFilePath(path);
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(path, target)) return false;
  }
  return true;
}

// The most frequent colours of the map part of a picture (black, the start screen, left out).
QList<QRgb> MainColours(const QImage& picture, int count) {
  QHash<QRgb, int> histogram;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y) | 0xFF000000;
      if ((pixel & 0xFFFFFF) != 0) ++histogram[pixel];
    }
  QList<QPair<int, QRgb>> ranked;
  for (auto it = histogram.begin(); it != histogram.end(); ++it) ranked.append({it.value(), it.key()});
  std::sort(ranked.begin(), ranked.end(), [](auto a, auto b) { return a.first > b.first; });
  QList<QRgb> colours;
  for (int i = 0; i < std::min<int>(count, ranked.size()); ++i) colours.append(ranked[i].second);
  return colours;
}

int CountOf(const QImage& picture, QRgb colour) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) | 0xFF000000) == colour) ++n;
  return n;
}
}  // namespace

// The grabbing role: only runs when the outer test asks for it, on the virtual X server. It
// grabs the screen until the expected colours show (the program may still be starting), for
// at most half a minute, and leaves the last grab in the file.
TEST(RealWindow, GrabScreen) {
  const QString target = qEnvironmentVariable("QOR3_GRAB_TO");
  if (target.isEmpty()) GTEST_SKIP() << "only run by RealWindow.ShowsTheShippedSampleMap";
  QList<QRgb> expected;
  for (const QString& hex : qEnvironmentVariable("QOR3_GRAB_EXPECT").split(QLatin1Char(','), Qt::SkipEmptyParts))
    expected.append(hex.toUInt(nullptr, 16) | 0xFF000000);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  for (int attempt = 0; attempt < 60; ++attempt) {
    const QImage grab = screen->grabWindow(0).toImage();
    ASSERT_TRUE(grab.save(target));
    bool all = !expected.isEmpty();
    for (QRgb colour : expected) all = all && CountOf(grab, colour) > 100;
    if (all) return;
    QThread::msleep(500);
  }
}

TEST(RealWindow, ShowsTheShippedSampleMap) {
  const QString data = QStringLiteral(QOR3_DATA) + QLatin1Char('/');
  if (!QFileInfo::exists(data + QLatin1String(SampleMap))) GTEST_SKIP() << "no sample map shipped";
  const QString program =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/qor3"));
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "program not built: " << program.toStdString();
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run not installed";

  // A program folder of its own: the shipped data with the program beside it.
  TempFolder folder;
  ASSERT_TRUE(CopyFolder(data, folder.path()));
  ASSERT_TRUE(QFile::copy(program, folder.file("qor3")));
  QFile(folder.file("qor3")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
  const QString map = folder.path() + QLatin1String(SampleMap);

  // What the map looks like: the same program drawing it headless.
  QList<QRgb> expected;
  {
    TestDialogs dialogs;
    MainFormOptions options;
    options.programFolder = folder.path();
    TMainForm form(options);
    form.resize(900, 700);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(form.OpenMap(map, false), 1);
    expected = MainColours(ViewImage, 3);
    MapData.Loaded = false;
    MapChanged = 0;
  }
  ASSERT_FALSE(expected.isEmpty());

  const QString shot = folder.file("screen.png");
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QOR3_GRAB_TO"), shot);
  QStringList wanted;
  for (QRgb colour : expected) wanted.append(QString::number(colour & 0xFFFFFF, 16));
  environment.insert(QStringLiteral("QOR3_GRAB_EXPECT"), wanted.join(QLatin1Char(',')));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("PROGRAM"), folder.file("qor3"));
  environment.insert(QStringLiteral("MAP"), map);
  environment.insert(QStringLiteral("GRABBER"), QCoreApplication::applicationFilePath());
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                   QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("\"$PROGRAM\" \"$MAP\" & p=$!; sleep 1; "
                                  "\"$GRABBER\" --gtest_filter=RealWindow.GrabScreen; "
                                  "kill $p; wait $p; exit 0")});
  ASSERT_TRUE(run.waitForFinished(90000)) << "the window check did not finish";
  const QByteArray output = run.readAll();
  const QImage screen(shot);
  ASSERT_FALSE(screen.isNull()) << output.toStdString();
  for (QRgb colour : expected)
    EXPECT_GT(CountOf(screen, colour), 100) << "terrain colour " << std::hex << colour
                                            << " missing on screen";
}
