#pragma once
// The map file (".qm3", version 307; tiles use the same format): header, every layer in draw
// order with the payload of its kind, map sheets, line definitions and the view settings.
// The same writer and reader serve saving and opening, undo snapshots, the automatic backup,
// new maps and tiles and the game file's map.
//
// Reading is all or nothing: the file is parsed into a separate model and swapped into the
// globals only when every section read cleanly, so a damaged file leaves the open map as it was.
#include "FileLimits.h"
#include "MapTypes.h"

#include <QString>
#include <cstdio>
#include <memory>

constexpr int32_t MapFileMark = 300;
constexpr int32_t MapFileCurrentVersion = 307;
// Versions that added fields: per-level flags, descriptions, pin level and zoom range, the
// grid colour as stored.
constexpr int32_t MapVersionLevelFlags = 303;
constexpr int32_t MapVersionDescriptions = 304;
constexpr int32_t MapVersionPinAndZoom = 306;
constexpr int32_t MapVersionGridColour = 307;
// The grid colour given to grid layers of files older than MapVersionGridColour.
constexpr TColor DefaultGridColour = 0x464646;

// Header fields as stored.
struct map_file_header_struct {
  int32_t Version = 0;
  QString SymbolSetFile;
  QString EcxFile;
  uint8_t Kind = 1;
  uint8_t GridType = 0;
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t Levels = 0;  // L: entries of every per-level field
  QString Description;
};

// What the payload readers need to know of the file they read.
struct map_read_context_struct {
  int32_t Version = MapFileCurrentVersion;
  int32_t Levels = 0;
  int32_t HexCount = 0;  // per-hex arrays may hold at most this many entries
};

// Writes the open map to `path`. 1 written; 0 when the file could not be written, after the
// error box "Could not save map file: <path>" and why; 0 without a box when the file changed on
// disk since this program opened or saved it and the user chose to keep it. The previous file
// at `path` is replaced only once the new one is complete. Pictures not yet beside the map are
// saved there as BMP first, under their base name (numbered when that name is taken, so no
// file there is overwritten).
int WriteMapFile(const QString& path);
// WriteMapFile in its steps, for a save that writes the map together with other files and
// replaces them all only once every one was written: readies the open map for being written to
// `path` (its names; its pictures brought beside it) and answers the name to write it under;
// then the map's bytes go to a stream; a failure is reported with WriteMapFile's box.
QString PrepareMapFileWrite(const QString& path);
void WriteMapFileStream(FILE* stream);
// `reason`, the system's words for what failed, follows on a line of its own when known;
// `refusedText`, the text the file could not keep, takes its place when that stopped the save.
void ReportMapFileNotSaved(const QString& path, const QString& reason = QString(),
                           const QString& refusedText = QString());
// The box of a map file that cannot be opened, "Could not open QOR3 map file.", naming the file
// and why on a line of its own.
void ReportMapFileNotOpened(const QString& path);
// As WriteMapFile for copies that are not the user's save (undo snapshots, the backup): the
// pictures are left where they are and their names unchanged.
int WriteMapFileCopy(const QString& path);
// Same, without any message: for callers that report on their own.
int WriteMapFileCopyQuietly(const QString& path);
// The automatic backup: a copy without any message that opens by itself with its pictures. A
// picture it would name by its name alone (one from a folder the file cannot keep) is brought
// beside the map first, as the user's save brings it; the map's own name and changed flag stay.
// 1 written; 0 not written, `whyNot` then holding what a box says after the file's name (empty
// when that is not known).
int WriteMapFileBackup(const QString& path, QString& whyNot);

// Replaces the open map by the file's contents. mode 'S' opens a map (a missing file is
// searched from `folder`, MapPath is set and the stored view restored); 'U' reloads an undo
// snapshot (the file must exist; the view is not touched). 1 read; 0 failed, the open map
// unchanged (the reason shown in a box, except for a file that cannot be found).
int ReadMapFile(const QString& path, const QString& folder, char mode);

// ReadMapFile in its two steps, for a caller that must know the file reads whole before it
// lets go of anything open (a game opened with its map): `read` finds and parses the file as
// ReadMapFile does, changing nothing open, and `open` then makes it the open map.
class MapFileRead {
 public:
  MapFileRead();
  ~MapFileRead();
  MapFileRead(const MapFileRead&) = delete;
  MapFileRead& operator=(const MapFileRead&) = delete;
  // True when read whole; false as ReadMapFile fails (with its box, or none for a file that
  // cannot be found).
  bool read(const QString& path, const QString& folder, char mode);
  // Replaces the open map by what was read; 1 then, 0 when nothing was read.
  int open();
  // Of what was read: where the file was found, and the terrain set it names.
  QString foundPath() const;
  QString symbolSetFile() const;

 private:
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
};

// Header and layer records, shared with the tile reader. Each reader shows its own message
// (caption "Warning") and answers false on a damaged part.
bool ReadMapFileHeader(FILE* stream, map_file_header_struct& header);
bool ReadMapLayerRecord(FILE* stream, const map_read_context_struct& context, layer_struct& layer);
// The largest layer count a file of `bytesLeft` more bytes can hold for L levels.
int64_t MaxLayerCount(int64_t bytesLeft, int32_t levels);

// Payload writers, one per layer kind (`levels` = L), and the map-sheet section.
void WriteSymbolLayer(FILE* stream, const layer_struct& layer);
void WriteHexLineLayer(FILE* stream, const layer_struct& layer);
void WriteHexSideLayer(FILE* stream, const layer_struct& layer);
void WriteElevationLayer(FILE* stream, const layer_struct& layer);
void WriteTextLayer(FILE* stream, const layer_struct& layer, int levels);
void WriteGridLayer(FILE* stream, const layer_struct& layer);
void WriteImageLayer(FILE* stream, const layer_struct& layer);
void WriteObjectLayer(FILE* stream, const layer_struct& layer);
void WriteMapSheets(FILE* stream, const DynamicArray<map_sheet_type_struct>& sheets);
// Writes the payload of the layer's kind (nothing for kinds without one).
void WriteLayerPayload(FILE* stream, const layer_struct& layer, int levels);

// Payload readers: 1 read; 0 after the section's message (caption "Information") when the
// section is damaged or holds more than the file can. They never close the stream.
int ReadSymbolLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadHexLineLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadHexSideLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadElevationLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadTextLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadGridLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadImageLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
int ReadObjectLayer(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
// Reads the sheets into `sheets` (left untouched on failure); with store false they are dropped.
int ReadMapSheets(FILE* stream, DynamicArray<map_sheet_type_struct>& sheets, bool store = true);
// The payload of the layer's kind: 1 read, 0 failed, -1 for a kind that has no payload.
int ReadLayerPayload(FILE* stream, layer_struct& layer, const map_read_context_struct& context);
