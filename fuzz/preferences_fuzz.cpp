// The preferences record (the preferences file, also embedded in game files). Preferences with
// a table picture are in use before each input: a record the reader refuses must leave them,
// and the symbol-editor settings stored with them, as they were.
#include "BinaryIO.h"
#include "Folders.h"
#include "FuzzSupport.h"
#include "ModelSnapshots.h"
#include "Preferences.h"

#include <QDir>
#include <QImage>
#include <cstdlib>

namespace {

void SetPlacements() {
  Prefs.formPlacements.resize(3);
  Prefs.formPlacements[1].maximized = 1;
  Prefs.formPlacements[2].reservedList1 = {1, 2, 3};
  Prefs.formPlacements[2].reservedList2 = {-4};
  Prefs.tableImageFile = QStringLiteral("felt.bmp");
  Prefs.messageSwitches = {0, 1, 1};
}

QByteArray SetGoodPreferences() {
  static const QString good = [] {
    QDir().mkpath(SysImagesFolder());
    QImage felt(8, 8, QImage::Format_RGB32);
    felt.fill(Qt::darkGreen);
    if (!felt.save(SysImagesFolder() + QStringLiteral("felt.bmp"))) std::abort();
    SetDefaultPreferences();
    SetPlacements();
    Prefs.unitStackMax = 7;
    SymEdPenWidth = 3;
    const QString path = FuzzFolder() + QStringLiteral("good.dat");
    if (!WriteSeedFile(path, [](FILE* f) { WritePreferences(f); })) std::abort();
    return path;
  }();
  FuzzStream stream(OpenFileStream(good, "rb"));
  if (!ReadPreferences(stream.get()) || Prefs.tableImage.isNull()) std::abort();
  return PreferencesSnapshot();
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  SetDefaultPreferences();
  WriteSeedFile(folder + QStringLiteral("defaults.dat"), [](FILE* f) { WritePreferences(f); });
  SetPlacements();
  WriteSeedFile(folder + QStringLiteral("placements.dat"), [](FILE* f) { WritePreferences(f); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodPreferences();
  FuzzStream stream = FuzzInputStream(data, size);
  if (ReadPreferences(stream.get()))
    good = SetGoodPreferences();
  else
    RequireUnchanged(good, PreferencesSnapshot(), "a record the reader refused changed the preferences");
  return 0;
}
