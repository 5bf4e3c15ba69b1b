#pragma once
// How much a file handed to the program may make it do. Readers check stored sizes and counts
// against these before they allocate or walk anything, and refuse a file beyond them with a
// clear message: a crafted or damaged file must never cost more than a moment and a bounded
// amount of memory. Each limit sits well above what the program itself ever creates.
#include <cstdint>

// ---- paths ----
// Longest path the system can open (PATH_MAX, its terminating zero included) and longest name
// of one folder entry (NAME_MAX). A stored path beyond them names nothing that can exist.
constexpr int MaxPathLength = 4095;
constexpr int MaxPathComponentLength = 255;
// More folder levels than any real path has; a stored path with more is refused unread.
constexpr int MaxPathComponents = 256;
// Symbolic links followed in one path before it is given up on, as many as the system follows.
constexpr int MaxLinksFollowed = 40;
// Folders one unasked search pass may list below each folder of its list. A file can name any
// folder as the place to start looking for its side files; a look-up nobody asked for must stay
// a moment even when that folder is a large tree. A search the user continues is not bounded.
constexpr int MaxUnaskedSearchFolders = 1000;

// ---- side files ----
// Entries the recent-file list keeps (most recent first; the menu shows five). Each entry is
// looked up on disk at every start, so an older entry beyond this is dropped.
constexpr int MaxRecentFiles = 1000;

// ---- maps ----
// Hexes of one map: the new-map dialog stays below 63000; tiles assembled into one map stay far
// below this, which is what the renderer and the editors can still serve.
constexpr int64_t MaxMapHexes = 1024 * 1024;
// Hexes a map may reach when it is resized: below 62,991 (the message speaks of 63,000).
constexpr int32_t MaxResizedMapHexes = 62990;
// Layers one map may hold, and so the most a layer configuration may create.
constexpr int MaxMapLayers = 128;
// Pixels of all the pictures one map's picture layers show, together (four bytes each once
// decoded): two of the largest pictures the image library will decode at all.
constexpr int64_t MaxMapPicturePixels = 128 * 1024 * 1024;
// Tiles one map set may list: every tile is read again at each rebuild of the map, so the list
// must stay what a person lays out by hand (the shipped geomorphic set has five).
constexpr int32_t MaxMapSetTiles = 1000;
// Hexes of all the tiles one build reads, turns and merges, counted once per placement: a set
// may name one large tile a thousand times over itself. Four maps of the largest size.
constexpr int64_t MaxAssembledTileHexes = 4 * MaxMapHexes;
// A built map is as large as the placed tiles' bounding box, and every layer is allocated for
// each of its hexes: a few small tiles placed far apart must not make a map mostly of nothing.
// It may hold as many hexes as the new-map dialog offers, or this many times the hexes of its
// placed tiles, whichever is more.
constexpr int64_t MaxBuiltMapHexesAnyLayout = 63000;
constexpr int64_t MaxBuiltMapSpread = 16;

// ---- map bundles ----
// Files one map bundle may list. A bundle holds a map, its set's files and its pictures: a few
// dozen. Each file listed costs up to some 200 bytes beyond its name in the bundle utility's
// list (its row, its name's string and sort key, the sort's own arrays), so this bounds a
// listing to some 50 MB and a moment's sorting.
constexpr int32_t MaxMapBundleEntries = 256 * 1024;

// ---- games ----
// Pixels of all the pictures one game's information pages show, together (four bytes each once
// decoded): a few scans of a full page at 300 dpi, beside the map's own pictures.
constexpr int64_t MaxGamePagePicturePixels = 32 * 1024 * 1024;

// ---- symbol sets ----
// Own zoom levels of a symbol set (and so of a map drawn with it).
constexpr int32_t MaxMapLevels = 32;
// Width or height of one symbol's cell: the new-set dialog offers up to 320 pixels.
constexpr int MaxSymbolCellSize = 640;
// One level's sheet: fifty cells of the largest size side by side, and a bound on its area.
constexpr int MaxSheetSide = 50 * MaxSymbolCellSize;
constexpr int64_t MaxSheetPixels = 32 * 1024 * 1024;
// All sheets of one set together (each pixel also costs a mask byte once drawn).
constexpr int64_t MaxSetSheetPixels = 64 * 1024 * 1024;
