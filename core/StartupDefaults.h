#pragma once
// The start values of the editing state, set once while the main window is created: after
// SetUpFolders, before LoadPreferences (which may replace some of them).
//
// This library owns only the symbol-editor settings and tool state (SymbolEditorSettings.h).
// The other start values belong to globals of the layers above, which register a setter here
// so that one call sets everything, in this order of registration:
//   map:      MapChanged 0, SymElevLinkFile empty, MapData loaded false and its undo list
//             empty, MapLayers empty, StagedHexLine and StagedHexSide one element each
//   symbols:  MapSymbolSetFile, UnitSymbolSetFile empty; CurrentUnitSet 0; NoGridOverlay and
//             GridSidesFlag 0
//   app/view: MapBuilderShown false, MapMenuProfile 1, HexLabelsOn 1, HandoffCommand 0,
//             LineOrSideMode, CurrentElevation, ElevationDisplay, DesignMode 0, StoreViewInMap 1,
//             ShowMapText 1, CurrentMapSymbol, CurrentLineType, LineClickStage 0,
//             KeepLayerOrder 0, ZoomLocked and ZoomByLevels off, MapBuffer and ObjectPickMap
//             null, ObjectEdit (grab distance 8, no brush picture, pen red 0x0000FF, brush
//             blue 0xFF0000, nothing selected)
//   game:     GameVals loaded false, file path empty, undo list empty; Units empty;
//             CardDisplayRules one rule {1, 5, 10}
//   mapedit:  (registered when the map editing is installed) AddSymbolsOnTop 1,
//             AllowDuplicates 0, RandomAlternate 0
#include <functional>

// Sets this library's start values, then runs every registered setter in registration order.
void SetStartupDefaults();
// Registers the start values of another layer's globals.
void AddStartupDefaults(std::function<void()> setter);
