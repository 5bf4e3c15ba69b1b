#include "SymbolSetOpening.h"

#include "DialogSeam.h"
#include "FileDialogs.h"
#include "FileSearch.h"
#include "FileSystem.h"
#include "Folders.h"
#include "GameRecords.h"
#include "LegacySetImport.h"
#include "LineSymLinks.h"
#include "Paths.h"
#include "RotationTwinFile.h"
#include "SetCompanionFiles.h"
#include "SetLineDefinitionFile.h"
#include "SymbolReferences.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

namespace {
// Lines of the program's messages break with LF CR.
const QString LineBreak = QStringLiteral("\n\r");

// The set file at `path`, else one of its name searched for from the folder of the map at
// `mapPath` (the program's folder when there is no map).
QString ExistingOrLocated(const QString& path, const QString& mapPath = MapPath) {
  const QString found = FindPathNoCase(path);
  if (!found.isEmpty()) return found;
  const QString folder = mapPath.isEmpty() ? ProgramFolder : ExtractFilePath(LocalPath(mapPath));
  return LocateFile(ExtractFileName(path), folder);
}

void LoadTerrainSideFiles(int levels) {
  SetUpZoomGeometry(levels);
  GridOverlayImages.assign(levels, QImage());
  BuildGridOverlayImages(levels);
  // The twins of the set opened before never belong to this one, whatever its file holds.
  AltSymbols.clear();
  AltSymbolsFile.clear();
  LoadAltSymbolList();
  // The links in use came from this file; a damaged link file keeps both. A set without a link
  // file has no links: those of the set opened before never belong to it.
  const QString linksInUseFrom = LineSymLinkFile;
  LineSymLinkFile.clear();
  const QString links = FindPathNoCase(SetCompanionPath(MapSymbolSetFile, QStringLiteral(".qcx")));
  if (!links.isEmpty()) {
    LineSymLinkFile = links;
    if (!ReadLineSymLinkFile(LineSymLinkFile, false)) LineSymLinkFile = linksInUseFrom;
  } else {
    LineSymLinks.clear();
  }
  LoadSetLineDefinitions(levels);
}

// The terrain set at `path` read with its sheets into `read`; false, after a box saying why,
// when it cannot be read or cannot draw a map.
bool ReadTerrainSet(const QString& path, symbol_data& read) {
  if (!ReadSymbolSetFile(path, 1, read)) return false;
  // Every level's geometry comes from symbol 0's cell, so a set without levels or symbols
  // cannot draw a map.
  if (read.LevelCount <= 0 || read.Symbols.empty()) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Terrain File Load Error.") + LineBreak +
                            QStringLiteral("The terrain set has no symbols or no zoom levels: ") +
                            path);
    return false;
  }
  QString reason;
  if (!ReadSetSheetsInto(path, 1, read, &reason)) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Terrain File Load Error.") + LineBreak + reason);
    return false;
  }
  read.Path = path;
  return true;
}

void AdoptTerrainSet(symbol_data&& read) {
  TerrainSymbolSets.resize(1);
  FreeSymbolSet(1, 0);
  MapSymbolSetFile = read.Path;
  TerrainSymbolSets[0] = std::move(read);
  LoadTerrainSideFiles(TerrainSymbolSets[0].LevelCount);
}

int LoadTerrainSet(const QString& path) {
  symbol_data read;
  if (!ReadTerrainSet(path, read)) return 0;
  AdoptTerrainSet(std::move(read));
  return 1;
}

bool ReadUnitSet(const QString& path, symbol_data& read) {
  if (!ReadSymbolSetFile(path, 2, read)) return false;
  QString reason;
  if (!ReadSetSheetsInto(path, 2, read, &reason)) {
    Dialogs().systemBox(QStringLiteral("Warning"),
                        QStringLiteral("Unit File Load Error.") + LineBreak + reason);
    return false;
  }
  read.Path = path;
  return true;
}

// A set of the file name of one loaded is read again into its slot, keeping its kind.
int AdoptUnitSet(symbol_data&& read) {
  int existing = -1;
  if (FindSetByFileName(read.Path, 2, existing)) {
    read.UnitSetKind = UnitSymbolSets[existing].UnitSetKind;
    FreeSymbolSet(2, existing);
    UnitSymbolSets[existing] = std::move(read);
    return existing;
  }
  UnitSymbolSets.push_back(std::move(read));
  return int(UnitSymbolSets.size()) - 1;
}

// 1 opened; 0 when the terrain set was not found; -1 when it was found but could not be read
// (the reader has told the user why).
int OpenTerrainAndUnitSets(const QString& terrainPath, bool withUnitSet) {
  const QString path = ExistingOrLocated(terrainPath);
  if (path.isEmpty()) return 0;
  if (!LoadTerrainSet(path)) return -1;
  MapSymbolSetFile = path;
  if (IsDefaultGeomorphicSet(path)) DeleteLeftoverSetFiles(path);
  if (withUnitSet) {
    QString unitPath = ChangeFileExt(path, QStringLiteral(".ust"));
    if (LoadSymbolSetFile(unitPath, 2)) UnitSymbolSetFile = unitPath;
  }
  return 1;
}

// A set file already in the game as the other kind changes kind when added again (it is
// reloaded into its own slot); the user is told so first and may keep it as it is.
bool AgreesToKindChange(const QString& path, int kind) {
  int slot = -1;
  if (!FindSetByFileName(path, 2, slot)) return true;
  const int was = UnitSymbolSets[size_t(slot)].UnitSetKind;
  if (was == kind || (was != 2 && was != 3)) return true;
  const QString text = was == 2 ? QStringLiteral("%1 is one of the game's unit sets. Added as a card set, it stops being a unit set.\n\nAdd it as a card set?")
                                : QStringLiteral("%1 is one of the game's card sets. Added as a unit set, it stops being a card set.\n\nAdd it as a unit set?");
  return Dialogs().standardMessage(text.arg(ExtractFileName(UnitSymbolSets[size_t(slot)].Path)),
                                   MessageKind::Warning, {StandardButton::Yes, StandardButton::No}) ==
         StandardButton::Yes;
}
}  // namespace

int OpenMapSymbolSets(const QString& path, bool withUnitSet, bool announce) {
  if (ExtractFileExt(path).toUpper() == QLatin1String(".TST"))
    return OpenTerrainAndUnitSets(path, withUnitSet);
  if (!MapPath.isEmpty()) {
    const QString terrain = ChangeFileExt(path, QStringLiteral(".tst"));
    if (FileExistsSafe(terrain) && OpenTerrainAndUnitSets(terrain, withUnitSet) == 1) return 1;
  }
  // A set of the previous version is converted once; its ".tst" and ".ust" serve from then on.
  QString legacy = FindPathNoCase(LocalPath(ChangeFileExt(path, QStringLiteral(".set"))));
  if (legacy.isEmpty()) {
    const QString folder = MapPath.isEmpty() ? QString() : ExtractFilePath(LocalPath(MapPath));
    legacy = LocateFile(ExtractFileName(ChangeFileExt(path, QStringLiteral(".set"))), folder);
  }
  if (legacy.isEmpty()) return 0;
  // A set that was found but could not be converted has said why.
  if (!ConvertLegacySymbolSet(legacy, false, true)) return -1;
  if (announce) Dialogs().showMessage(QStringLiteral("Symbol Set Converted to QOR3 Format."));
  return 1;
}

int ReadSymbolSetApart(const QString& path, int setType, const QString& mapPath, SetReadApart& read) {
  read = SetReadApart{};
  read.path = ExistingOrLocated(path, mapPath);
  if (read.path.isEmpty()) return 0;
  read.setType = setType;
  const bool whole = setType == 1 ? ReadTerrainSet(read.path, read.set) : ReadUnitSet(read.path, read.set);
  return whole ? 1 : -1;
}

int LoadSetReadApart(SetReadApart&& read) {
  if (read.setType == 1) {
    AdoptTerrainSet(std::move(read.set));
    return 0;
  }
  return AdoptUnitSet(std::move(read.set));
}

int LoadSymbolSetFile(QString& path, int setType, int& slot) {
  SetReadApart read;
  const int found = ReadSymbolSetApart(path, setType, MapPath, read);
  if (found != 0) path = read.path;
  if (found != 1) return 0;
  slot = LoadSetReadApart(std::move(read));
  return 1;
}

int ChooseAndAddUnitSet(int kind, int* addedTo) {
  FileDialogRequest request = OpenDialogRequest(9);
  // A card set is a unit symbol set file too; the box says which of the two is asked for.
  if (kind == 3) request.title = QStringLiteral("Open Card Symbol Set");
  QString path = Dialogs().openFile(request).value_or(QString());
  if (path.isEmpty()) return 0;
  int slot = -1;
  if (ExtractFileExt(path).toUpper() == QLatin1String(".SET")) {
    if (!AgreesToKindChange(ChangeFileExt(path, QStringLiteral(".ust")), kind)) return 0;
    if (!ConvertLegacySymbolSet(path, true, true, &slot)) return 0;
    if (slot >= 0) UnitSymbolSets[slot].UnitSetKind = kind;
    if (addedTo) *addedTo = slot;
    return 1;
  }
  if (ExtractFileExt(path).toUpper() != QLatin1String(".UST")) return 0;
  if (!AgreesToKindChange(path, kind)) return 0;
  if (!LoadSymbolSetFile(path, 2, slot)) return 0;
  UnitSymbolSets[slot].UnitSetKind = kind;
  if (addedTo) *addedTo = slot;
  return 1;
}

int GetSetSlotForFile(const QString& path, int setType) {
  if (setType == 1) {
    if (!TerrainSymbolSets.empty())
      FreeSymbolSet(1, 0);
    else
      TerrainSymbolSets.resize(1);
    return 0;
  }
  int slot = -1;
  if (FindSetByFileName(path, setType, slot)) {
    FreeSymbolSet(2, slot);
    return slot;
  }
  UnitSymbolSets.push_back(symbol_data{});
  return int(UnitSymbolSets.size()) - 1;
}

bool FindSetByFileName(const QString& path, int setType, int& slot) {
  const QString name = ExtractFileName(path).toUpper();
  const DynamicArray<symbol_data>& sets = setType == 1 ? TerrainSymbolSets : UnitSymbolSets;
  for (int i = 0; i < int(sets.size()); ++i) {
    if (ExtractFileName(sets[i].Path).toUpper() == name) {
      slot = i;
      return true;
    }
  }
  return false;
}

void RemoveSymbolSet(int setType, int slot) {
  if (setType == 1) {
    FreeSymbolSet(1, 0);
    TerrainSymbolSets.clear();
    return;
  }
  if (setType != 2 || slot < 0 || slot >= int(UnitSymbolSets.size())) return;
  TakeOutUnitSet(slot);
}

symbol_data TakeOutUnitSet(int slot) {
  if (slot < 0 || slot >= int(UnitSymbolSets.size())) return {};
  // Taken out in memory: the other sets keep their pictures and any unsaved changes.
  symbol_data set = std::move(UnitSymbolSets[size_t(slot)]);
  UnitSymbolSets.erase(UnitSymbolSets.begin() + slot);
  RenumberUnitSetReferences(slot);
  // The current set stays the same set where it still exists.
  if (CurrentUnitSet > slot) --CurrentUnitSet;
  if (CurrentUnitSet >= UnitSymbolSets.size())
    CurrentUnitSet = uint8_t(UnitSymbolSets.empty() ? 0 : UnitSymbolSets.size() - 1);
  return set;
}

void PutBackUnitSet(int slot, symbol_data set) {
  if (slot < 0 || slot > int(UnitSymbolSets.size())) return;
  const bool others = !UnitSymbolSets.empty();
  UnitSymbolSets.insert(UnitSymbolSets.begin() + slot, std::move(set));
  RenumberUnitSetReferencesForInsert(slot);
  // The current set stays the same set.
  if (others && CurrentUnitSet >= slot) ++CurrentUnitSet;
}

bool IsSymbolUnused(int setType, int slot) {
  if (setType == 1) return MapData.HexCount < 1;
  for (const units_struct& unit : Units)
    if (unit.kind != -1 && unit.symbolSet == slot && unit.symbol >= 0) return false;
  for (const players_struct& player : Players)
    if (player.hiddenSymbolSet == slot && player.hiddenSymbol >= 0) return false;
  return true;
}
