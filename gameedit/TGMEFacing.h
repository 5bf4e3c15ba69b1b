#pragma once
// "Facing Definitions": how a player's map shows the facing of pieces - not at all, by turning
// the piece's symbol, or by marks (an arrow over or beside the piece, a tab on the piece's edge
// or a line on the hex edge), in the player's fill and outline colours, at a size class (1 to
// 5) per zoom level. The players offered are those of the logged-on player's side that this
// person may edit. Every change goes into the player record at once as one undo step, and the
// map is redrawn; the stacks' cached pictures, which carry the marks, are rebuilt by whoever
// opened the dialog once it closes. While it is open the map zooms by the terrain set's own
// levels, so that each level's size can be seen.
#include "ArrayHelpers.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class TMainForm;
struct players_struct;
namespace Ui {
class TGMEFacing;
}

class TGMEFacing : public QDialog {
  Q_OBJECT
 public:
  // `mainForm` is the window whose map zooms to the level being sized; none in tests.
  explicit TGMEFacing(QWidget* owner, TMainForm* mainForm = nullptr);
  ~TGMEFacing() override;
  Ui::TGMEFacing* form() const { return ui.get(); }

  void FormActivate();
  // Shows entry `item` of the player list; sizes outside 1 .. 5 become 3 and a size list
  // shorter than the terrain set's levels is lengthened with 3 (one undo step when it changes).
  void ShowEntry(int item);
  void StyleBoxClick(QCheckBox* box);
  void imgSelFilClick();
  void imgSelOutLnClick();
  void LinGrdClick(int column);
  void LnSzeUDClick();
  void btnOkClick();

  DynamicArray<int> FacingPlayers;
  int FacingPlayer = -1;
  int FacingLevel = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool ShownPlayerValid() const;
  bool ChangeShownPlayer(const std::function<bool(players_struct&)>& edit);
  void ShowColours();
  void ShowSizes();
  void PickColour(bool fill);

  std::unique_ptr<Ui::TGMEFacing> ui;
  TMainForm* mainForm = nullptr;
  bool filling = false;
};

// The style bits the boxes stand for: 1 when the symbol turns; else 2 overlay or 4 offset
// arrow, with 8 piece edge or 16 hex edge.
int FacingStyleOf(bool rotate, bool overlayArrow, bool offsetArrow, bool pieceEdge, bool hexEdge);
