#include "NewSymbolSets.h"

#include "DialogSeam.h"
#include "Folders.h"
#include "MapGlobals.h"
#include "NewSetSheets.h"
#include "Paths.h"
#include "SafeSave.h"
#include "SheetPixels.h"
#include "SymbolSetFile.h"
#include "SymbolSetLimits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFileInfo>

namespace {
// "<path without extension>-T<n>.bmp": the name a new sheet is first saved under. Names are
// matched without regard to case, so the set writer's "-t<n>.BMP" is the same file.
QString CreationSheetName(const QString& setPath, const char* letter, int number) {
  const QString ext = ExtractFileExt(setPath);
  return setPath.left(setPath.size() - ext.size()) + QLatin1String(letter) +
         QString::number(number) + QStringLiteral(".bmp");
}

// Saves a new set's sheet under its creation name, noted as the set's own. A sheet already there
// belongs to the set this one replaces: the set writer keeps it as its backup as it replaces it.
void WriteCreationSheet(const QString& name, const QImage& sheet, NewSetSheets& created) {
  if (QFileInfo::exists(SheetWriteTarget(name))) return;
  if (SaveBitmapSafely(name, sheet).written()) created.add(name);
}

// True when a set of these cells is one its reader opens; otherwise one box says why not.
bool LevelsFit(const DynamicArray<int>& widths, const DynamicArray<int>& heights) {
  const QString problem = NewSetLevelsProblem(widths, heights);
  if (problem.isEmpty()) return true;
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("The symbol set was not made: ") + problem);
  return false;
}
}  // namespace

bool CreateTerrainSet(const QString& pathIn, int gridType, const DynamicArray<int>& sizesIn) {
  if (!LevelsFit(sizesIn, sizesIn)) return false;
  QString folder = ExtractFilePath(pathIn);
  if (folder.isEmpty()) folder = SymbolSetsFolder;
  QString path = pathIn.isEmpty() ? folder + QStringLiteral("NewSet.tst")
                 : ExtractFilePath(pathIn).isEmpty() ? folder + pathIn
                                                     : pathIn;
  QDir().mkpath(folder);
  // Levels are kept smallest first, the order every set file stores them in.
  DynamicArray<int> sizes = sizesIn;
  SortAscending(sizes);

  if (TerrainSymbolSets.empty()) TerrainSymbolSets.resize(1);
  TerrainSymbolSets.resize(1);
  FreeSymbolSet(1, 0);
  symbol_data& set = TerrainSymbolSets[0];
  set.CellSizes = sizes;
  set.GridType = gridType;
  set.HexFlag = gridType < 3 ? 1 : 0;
  set.LevelCount = int(sizes.size());
  set.Path = path;
  set.SetType = 1;
  ResetLevelImages(1, 0);
  set.SymbolCount = 1;
  set.DisplayOrder = {0};
  set.SavedOrder = {0};
  symbol_data_struct grid;
  grid.Name = QStringLiteral("Grid");
  grid.Loaded = 1;
  for (int s : sizes) {
    grid.Left.push_back(0);
    grid.Top.push_back(0);
    grid.Right.push_back(s - 1);
    grid.Bottom.push_back(s - 1);
  }
  set.Symbols = {grid};
  NewSetSheets created;
  for (int i = 0; i < set.LevelCount; ++i) {
    QImage sheet = NewSheetImage(sizes[i], sizes[i]);
    if (set.HexFlag) {
      DrawHexMask(sizes[i], gridType, sheet);
      InvertBlackWhite(sheet);
    }
    set.LevelImages[i].Sheet = sheet;
    WriteCreationSheet(CreationSheetName(path, "-T", i + 1), sheet, created);
  }
  MapSymbolSetFile = path;
  // A new set has no line/symbol links; those of the set before are not its own.
  LineSymLinks.clear();
  LineSymLinkFile.clear();
  WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true);
  BuildGridOverlayImages(set.LevelCount);
  return true;
}

QString NewUnitSetPath() { return SymbolSetsFolder + QStringLiteral("NewSet.ust"); }

bool CreateUnitSet(const DynamicArray<int>& widths, const DynamicArray<int>& heights) {
  if (!LevelsFit(widths, heights)) return false;
  CurrentUnitSet = uint8_t(UnitSymbolSets.size());
  UnitSymbolSets.push_back(symbol_data{});
  symbol_data& set = UnitSymbolSets.back();
  set.LevelCount = int(widths.size());
  set.Path = NewUnitSetPath();
  set.SetType = 2;
  ResetLevelImages(2, CurrentUnitSet);
  set.SymbolCount = 1;
  symbol_data_struct blank;
  blank.Name = QStringLiteral("Blank");
  blank.Loaded = 1;
  for (int i = 0; i < set.LevelCount; ++i) {
    const int h = i < int(heights.size()) ? heights[i] : widths[i];
    blank.Left.push_back(0);
    blank.Top.push_back(0);
    blank.Right.push_back(widths[i] - 1);
    blank.Bottom.push_back(h - 1);
  }
  set.Symbols = {blank};
  set.DisplayOrder = {0};
  set.SavedOrder = {0};
  QDir().mkpath(SymbolSetsFolder);
  NewSetSheets created;
  for (int i = 0; i < set.LevelCount; ++i) {
    const int h = i < int(heights.size()) ? heights[i] : widths[i];
    set.LevelImages[i].Sheet = NewSheetImage(widths[i], h);
    WriteCreationSheet(CreationSheetName(set.Path, "-U", i + 1), set.LevelImages[i].Sheet, created);
  }
  UnitSymbolSetFile = set.Path;
  WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true);
  return true;
}
