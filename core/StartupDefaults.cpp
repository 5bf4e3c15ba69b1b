/*
 * Resets the symbol editor's globals, then runs the registered setters, which stay listed and run
 * again on a repeated call.
 */
#include "StartupDefaults.h"

#include "SymbolEditorSettings.h"

#include <vector>

namespace {
// Built on first use, so static initialisers in other files can register setters.
std::vector<std::function<void()>>& Setters() {
  static std::vector<std::function<void()>> setters;
  return setters;
}
}  // namespace

void AddStartupDefaults(std::function<void()> setter) { Setters().push_back(std::move(setter)); }

void SetStartupDefaults() {
  NearBlack = 5;
  SymEdSymbol = -1;
  TransparentColor = 0x00FF00;
  // Both colours copy values assigned above, so those must be set first.
  SymEdPrimaryColor = NearBlack;
  SymEdSecondaryColor = TransparentColor;
  SymEdPenDown = 0;
  SymEdGridOverlay = 0;
  SymEdTool = 0;
  SymEdPenStyle = 0;
  SymEdBrushStyle = 0;
  SymEdToolsLayout = 1;
  SymEdClipImage = QImage();
  SymEdFont = QFont(QStringLiteral("Arial"), 10);
  SymEdFontColor = 0xFFFFFF;
  SymEdAirbrushSize = 5;
  SymEdAirbrushFlow = 5;
  SymEdPenWidth = 1;
  for (const auto& setter : Setters()) setter();
}
