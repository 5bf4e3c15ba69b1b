#pragma once
// What the map model needs to know of the map's terrain symbol set. The set itself lives in the
// symbol-set library, which sits above this one; it installs these answers once
// (InstallTerrainSetLink) and they are read live on every call. Without a link the map sees
// no terrain set: grid type 0, no symbols, no levels.
#include <QString>
#include <functional>

struct terrain_set_link_struct {
  std::function<bool()> Loaded;                // a terrain set is loaded
  std::function<int()> GridType;               // 1 vertical hex, 2 horizontal hex, 3 square
  std::function<bool()> HexFlag;               // hex-line bit layout A when set
  std::function<int()> SymbolCount;
  std::function<QString(int)> SymbolName;      // name of a valid symbol index
  std::function<int()> ZoomLevelCount;         // the set's own levels
  std::function<QString()> FileName;           // path of the set's file
  std::function<int(int)> BaseTerrainCode;     // 1.. for a ground terrain symbol, else 0
};

void InstallTerrainSetLink(const terrain_set_link_struct& link);
const terrain_set_link_struct& TerrainSetLink();

// The answers, with the defaults above when nothing is installed.
bool TerrainSetLoaded();
int TerrainGridType();
bool TerrainHexFlag();
int TerrainSymbolCount();
QString TerrainSymbolName(int symbol);
int TerrainZoomLevelCount();
QString TerrainSetFileName();
int TerrainBaseTerrainCode(int symbol);
