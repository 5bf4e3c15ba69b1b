// make_sample_data <data folder>: writes the program folder's shipped content there: the
// default terrain, unit and card symbol sets, the line definitions beside the terrain set, the
// default layer configuration and colour palette in system/, the object fill patterns in
// brushes/, the sample map in Maps/, the sample game in Games/, and the geomorphic builder's
// default terrain set and tiles in Tessaron/Symbol Set/ and Tessaron/Tiles/.
#include "Folders.h"
#include "SampleCards.h"
#include "SampleGame.h"
#include "SampleGeomorphic.h"
#include "SampleMap.h"
#include "SampleSymbols.h"
#include "ScriptedDialogs.h"
#include "SetLineDefinitionFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

const QString kTerrainSet = QStringLiteral("Default Terrain.tst");
const QString kUnitSet = QStringLiteral("Default Units.ust");
const QString kCardSet = QStringLiteral("Default Cards.ust");
const QString kMap = QStringLiteral("Sample Map.qm3");

// The colour grids' palette: 15 hues across, from light to dark down, and a row of greys,
// in cells of 11 x 11 pixels (165 x 88 in all).
bool MakePalette(const QString& path) {
  QImage palette(165, 88, QImage::Format_RGB32);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 15; ++column) {
      QColor colour;
      if (row == 7) {
        const int grey = 255 - column * 255 / 14;
        colour = QColor(grey, grey, grey);
      } else {
        colour = QColor::fromHsv(column * 24, row < 3 ? 80 + row * 60 : 255, row < 3 ? 255 : 255 - (row - 3) * 45);
      }
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) palette.setPixel(column * 11 + x, row * 11 + y, colour.rgb());
    }
  return palette.save(path, "BMP");
}

// The object fills' "Custom" patterns: two-colour 8 x 8 pictures (black takes the object's pen
// colour, white its brush colour) in brushes/.
bool MakeBrushes(const QString& folder) {
  struct Pattern {
    const char* name;
    const char* rows[8];
  };
  static const Pattern patterns[] = {
      {"bricks", {"########", "...#....", "...#....", "...#....", "########", ".......#", ".......#", ".......#"}},
      {"dots", {"........", ".#...#..", "........", "...#...#", "........", ".#...#..", "........", "...#...#"}},
      {"grass", {"........", "..#.....", ".#.#....", "........", "......#.", ".....#.#", "........", "........"}},
      {"waves", {"........", "##....##", "..#..#..", "...##...", "........", "##....##", "..#..#..", "...##..."}},
  };
  if (!QDir().mkpath(folder)) return false;
  for (const Pattern& pattern : patterns) {
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        picture.setPixel(x, y, pattern.rows[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    if (!picture.save(folder + QString::fromLatin1(pattern.name) + QStringLiteral(".bmp"), "BMP"))
      return false;
  }
  return true;
}

bool Fail(const char* what) {
  std::fprintf(stderr, "make_sample_data: %s\n", what);
  return false;
}

bool MakeAll(const QString& root, ScriptedDialogs& dialogs) {
  ProgramFolder = root;
  DataRootFolder = root;
  SymbolSetsFolder = root + QStringLiteral("Symbol Sets/");
  MapsFolder = root + QStringLiteral("Maps/");
  for (const QString& folder : {SymbolSetsFolder, MapsFolder, SystemFolder()})
    if (!QDir().mkpath(folder)) return Fail("cannot create the folders");

  if (!MakeSampleUnitSet(SymbolSetsFolder + kUnitSet)) return Fail("unit set not written");
  if (!MakeSampleTerrainSet(SymbolSetsFolder + kTerrainSet)) return Fail("terrain set not written");
  SetSampleLineDefinitions();
  dialogs.answerStandard(StandardButton::Ok);  // "Line Definitions saved to ..."
  if (ExportLineDefinitionsToSet() != 1) return Fail("line definitions not written");
  if (!MakeSampleLayerConfig()) return Fail("layer configuration not written");
  if (!MakePalette(SystemFolder() + QStringLiteral("xpal.bmp"))) return Fail("palette not written");
  if (!MakeBrushes(root + QStringLiteral("brushes/"))) return Fail("brush patterns not written");
  // The map names its terrain set by file name alone; it is found in the symbol-set folder
  // wherever the program is installed.
  if (!MakeSampleMap(MapsFolder + kMap, kTerrainSet)) return Fail("sample map not written");
  // The card set is loaded after the unit set, as the game lists them; the game names the map
  // and both sets by file name alone, like the map its terrain set.
  if (!MakeSampleCardSet(SymbolSetsFolder + kCardSet)) return Fail("card set not written");
  if (!MakeCardBackPicture(root + QStringLiteral("sys images/card back.bmp")))
    return Fail("card back not written");
  const QTemporaryDir scratch;
  if (!scratch.isValid() || !QDir().mkpath(root + QStringLiteral("Games")) ||
      !MakeSampleGame(root + QStringLiteral("Games/Sample Game.gme"), kMap, kUnitSet, kCardSet,
                      scratch.path() + QLatin1Char('/')))
    return Fail("sample game not written");
  // The builder finds its set and tiles below the data root's "Tessaron" folder.
  dialogs.answerStandard(StandardButton::Ok);  // "Line Definitions saved to ..."
  if (!MakeGeomorphicSet(root + QStringLiteral("Tessaron/Symbol Set/")))
    return Fail("geomorphic terrain set not written");
  if (MakeGeomorphicTiles(root + QStringLiteral("Tessaron/Tiles/")).isEmpty())
    return Fail("geomorphic tiles not written");
  // Sheets replaced while the sets were built leave their previous copies; none of them ships.
  for (const QString& name : QDir(SymbolSetsFolder).entryList({QStringLiteral("*.bak")}, QDir::Files))
    QFile::remove(SymbolSetsFolder + name);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_data <data folder>\n");
    return 2;
  }
  // Any box a writer would show is an error here.
  ScriptedDialogs dialogs;
  bool asked = false;
  dialogs.onUnexpected = [&asked](const QString& what) {
    asked = true;
    std::fprintf(stderr, "make_sample_data: %s\n", qPrintable(what));
  };
  const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
  return MakeAll(root, dialogs) && !asked && dialogs.allAnswered() ? 0 : 1;
}
