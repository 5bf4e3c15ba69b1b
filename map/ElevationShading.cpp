/*
 * Turns elevations into terrain symbols and keeps the list of symbols in a link file.
 * SurveyElevations gathers the limits and distinct values of a layer; ApplyElevationShading
 * matches that survey against the links and writes symbols into the shading layer. ElevationBand,
 * which gives the bands for display, and the shading itself start from the same band helpers. The
 * link file functions only move the list between memory and disk, and RemoveUnknownSymbols trims
 * it to a terrain set.
 */
#include "ElevationShading.h"

#include "BinaryIO.h"
#include "BoundedReader.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "MapUtilities.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "SetCompanionFiles.h"
#include "TerrainSetLink.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

QString SymElevLinkFile;

namespace {
constexpr int32_t LinkFileVersion = 3;

const DynamicArray<int32_t>* ElevationsOf(int layer) {
  const layer_struct* l = LayerAt(layer);
  if (!l || l->Kind != LayerElevations) return nullptr;
  return &l->Elevations;
}

// A hex past the end of the list counts as elevation 0, so a short list still covers the map. The
// hex must not be negative.
int HexElevation(const DynamicArray<int32_t>& elevations, int hex) {
  return hex < int(elevations.size()) ? elevations[size_t(hex)] : 0;
}

// The span of one symbol, in single precision as the list has always computed it.
float BandHeight(const elevation_survey_struct& survey, int links) {
  const float span = float(survey.Max - survey.Min);
  return links > 0 ? span / float(links) : span;
}

// Multiplies the unrounded height each time, so that cutting to whole numbers does not add up over
// the rows: 0 to 100 in three bands starts at 0, 33 and 66.
int BandLow(const elevation_survey_struct& survey, float h, int k) {
  return int(std::trunc(static_cast<long double>(k) * h + survey.Min));
}

// Starts from the low edge already cut to a whole number: 33 + 33.33 gives 66, which is also where
// the next band begins.
int BandHigh(int low, float h) { return int(std::trunc(static_cast<long double>(low) + h)); }
}  // namespace

elevation_survey_struct SurveyElevations(int elevationLayer) {
  elevation_survey_struct survey;
  const DynamicArray<int32_t>* elevations = ElevationsOf(elevationLayer);
  if (!elevations) return survey;
  std::unordered_set<int> seen;
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    const int value = HexElevation(*elevations, hex);
    survey.Max = std::max(survey.Max, value);
    survey.Min = std::min(survey.Min, value);
    if (seen.insert(value).second) survey.Values.push_back(value);
  }
  // The limits apply to Min and Max only; Values keeps the elevations as they were found.
  if (survey.Max > 32000) survey.Max = 32000;
  if (survey.Min < -32001) survey.Min = -32000;
  if (survey.Values.size() > 1) SortIntArray(survey.Values);
  return survey;
}

int RangePerSymbol(const elevation_survey_struct& survey, int links) {
  return int(std::trunc(BandHeight(survey, links)));
}

void ElevationBand(const elevation_survey_struct& survey, int links, int k, int& low, int& high) {
  const float h = BandHeight(survey, links);
  low = BandLow(survey, h, k);
  // The last row ends at the true maximum: for 0 to 100 in three rows it reads 66 to 100, where
  // the sum would stop at 99.
  high = k == links - 1 ? survey.Max : BandHigh(low, h);
}

ShadingResult ApplyElevationShading(int elevationLayer, const elevation_survey_struct& survey,
                                    const DynamicArray<int>& links, int* shadingLayer) {
  const DynamicArray<int32_t>* elevations = ElevationsOf(elevationLayer);
  if (!elevations) return ShadingResult::NoLayer;
  int shading = -1;
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (layer && layer->Kind == LayerSymbols &&
        layer->Name.toUpper() == QLatin1String("ELEVATION SHADING")) {
      shading = slot;
      break;
    }
  }
  if (shading < 0) {
    // Room is checked before anything is allocated, so a full layer table leaves the map
    // unchanged.
    if (!HasRoomForLayers()) {
      ReportLayerLimit();
      return ShadingResult::NoLayer;
    }
    shading = AllocSymbolLayer();
    if (shading < 0) return ShadingResult::NoLayer;
    LayerDrawOrder.push_back(shading);
  }
  // The layer table may have grown: read the elevations again through their slot.
  elevations = ElevationsOf(elevationLayer);
  layer_struct& target = MapLayers[size_t(shading)];
  // A layer matched in other letter case takes this spelling, which FindElevationLayerByName
  // compares exactly.
  target.Name = QStringLiteral("Elevation Shading");
  if (shadingLayer) *shadingLayer = shading;
  const int n = int(links.size());
  const int symbols = TerrainSymbolCount();
  // Replaces the hex's whole list with the one symbol. A hex past the layer's entries is passed
  // over.
  auto give = [&target](int hex, int symbol) {
    if (hex >= int(target.Symbols.size())) return;
    map_ter_sym_struct& list = target.Symbols[size_t(hex)];
    list.clear();
    list.push_back(symbol);
  };

  // Values and links run side by side here: with values 0, 50, 120 and links 7, 9, 4, a hex at 50
  // gets symbol 9. A value missing from the survey leaves its hex as it was.
  if (n > 0 && int(survey.Values.size()) == n) {
    for (int hex = 0; hex < MapData.HexCount; ++hex) {
      const int value = HexElevation(*elevations, hex);
      const auto at = std::find(survey.Values.begin(), survey.Values.end(), value);
      if (at == survey.Values.end()) continue;
      const int symbol = links[size_t(at - survey.Values.begin())];
      if (symbol >= 0 && symbol < symbols) give(hex, symbol);
    }
    return ShadingResult::Applied;
  }

  struct Band {
    int symbol, low, high;
  };
  DynamicArray<Band> bands;
  const float h = BandHeight(survey, n);
  int p = survey.Min;
  for (int k = 0; k < n; ++k) {
    Band band{links[size_t(k)], BandLow(survey, h, k), 0};
    band.high = BandHigh(band.low, h);
    // Bands must not leave a gap after the one before.
    if (p + 1 < band.low) band.low = p + 1;
    p = band.high;
    bands.push_back(band);
  }
  // Rounding could leave the highest ground without a band: for 0 to 100 in three, the last one
  // would end at 99, and this moves it to 101.
  if (!bands.empty()) bands.back().high = survey.Max + 1;
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    const int value = HexElevation(*elevations, hex);
    for (const Band& band : bands) {
      // Bands may share an edge, so order decides: with 0 to 33 and 33 to 66, elevation 33 belongs
      // to the first. The search ends there even when that band's symbol is unknown.
      if (band.low <= value && value <= band.high) {
        if (band.symbol >= 0 && band.symbol < symbols) give(hex, band.symbol);
        break;
      }
    }
  }
  return ShadingResult::Applied;
}

QString DefaultSymElevLinkFile() {
  if (MapSymbolSetFile.isEmpty()) return ChangeFileExt(MapPath, QStringLiteral(".QEX"));
  return SetCompanionPath(MapSymbolSetFile, QStringLiteral(".QEX"));
}

int ReadSymElevLinkFile(const QString& path, DynamicArray<int>& links, QString& error) {
  FILE* stream = OpenFileStream(LocalPath(path), "rb");
  if (!stream) {
    error = QStringLiteral("The link file could not be opened.");
    return -1;
  }
  BoundedReader in(stream);
  const int32_t version = in.be32();
  const int32_t count = in.ok() ? in.be32() : 0;
  if (!in.ok()) {
    std::fclose(stream);
    error = QStringLiteral("The link file ends before its count of symbols.");
    return -1;
  }
  if (version != LinkFileVersion || count <= 0) {
    std::fclose(stream);
    return 0;
  }
  // Four bytes per symbol: a count the file cannot hold is damage, not an allocation.
  if (count > in.left() / 4) {
    std::fclose(stream);
    error = QStringLiteral("The link file names %1 symbols but holds fewer.").arg(count);
    return -1;
  }
  // Values go into a list of their own, so that a file found damaged part way leaves the caller's
  // links alone.
  DynamicArray<int> read;
  read.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t value = in.be32();
    // Dropping a negative value moves the later ones up, so the list can be shorter than the
    // file's count.
    if (value >= 0) read.push_back(value);
  }
  std::fclose(stream);
  if (!in.ok()) {
    error = QStringLiteral("The link file ends before its last symbol.");
    return -1;
  }
  links = std::move(read);
  return 1;
}

bool WriteSymElevLinkFile(const QString& path, const DynamicArray<int>& links) {
  return WriteFileReplacing(LocalPath(path), [&links](FILE* stream) {
    WriteBigEndianInt(stream, LinkFileVersion);
    WriteBigEndianInt(stream, int32_t(links.size()));
    for (int value : links) WriteBigEndianInt(stream, value);
    // The stream's error flag stays set once a write has failed, so one test at the end covers the
    // earlier writes too.
    return std::ferror(stream) == 0;
  });
}

// The remaining links keep their order but move up, which changes the band or value each stands
// for. Negative values stay.
int RemoveUnknownSymbols(DynamicArray<int>& links, int symbolCount) {
  const size_t before = links.size();
  links.erase(std::remove_if(links.begin(), links.end(),
                             [symbolCount](int value) { return value >= symbolCount; }),
              links.end());
  return int(before - links.size());
}
