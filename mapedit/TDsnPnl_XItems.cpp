/*
 * Clears one kind of item from the whole map, with the kind taken from DesignMode and the layers
 * from the panel's radio buttons. MM_XALLClick asks first, takes one snapshot and then calls
 * ClearLocation hex by hex.
 */
#include "TDsnPnl_XItems.h"

#include "DialogSeam.h"
#include "HexEditActions.h"
#include "MainForm.h"
#include "MainState.h"
#include "ui_TDsnPnl_XItems.h"
#include "ui_TMainForm.h"


// Mode 104 and other values give 0, on which MM_XALLClick stops. The cases must match those of
// ClearWordOfMode, or the question would lack its word.
int ClearKindOfMode(int mode) {
  switch (mode) {
    case 101: return 1;
    case 102: return 2;
    case 103: return 3;
    case 105: return 4;
    default: return 0;
  }
}

QString ClearWordOfMode(int mode) {
  switch (mode) {
    case 101: return QStringLiteral("symbols");
    case 102: return QStringLiteral("lines");
    case 103: return QStringLiteral("sides");
    case 105: return QStringLiteral("text");
    default: return QString();
  }
}

TDsnPnl_XItems::TDsnPnl_XItems(TMainForm& main)
    : ui(std::make_unique<Ui::TDsnPnl_XItems>()), main_(main) {
  ui->setupUi(this);
  connect(ui->MM_XALL, &QPushButton::clicked, this, [this] { MM_XALLClick(); });
}

TDsnPnl_XItems::~TDsnPnl_XItems() = default;

int TDsnPnl_XItems::Scope() const {
  if (ui->XSymRB1->isChecked()) return 1;
  if (ui->XSymRB2->isChecked()) return 2;
  // The fallback is the widest scope: it applies whenever neither of the first two buttons is
  // checked.
  return 3;
}

void TDsnPnl_XItems::MM_XALLClick() {
  const int kind = ClearKindOfMode(DesignMode);
  if (kind == 0) return;
  const int scope = Scope();
  const QString where = scope == 1   ? QStringLiteral(" in the current layer. ")
                        : scope == 2 ? QStringLiteral(" in all visible layers. ")
                                     : QStringLiteral(" in all layers. ");
  const QString question = QStringLiteral("This will globally clear all ") +
                           ClearWordOfMode(DesignMode) + where + QStringLiteral("\n\r") +
                           QStringLiteral("Continue?");
  // Asked before the snapshot, so a refusal leaves both the map and the undo list as they were.
  if (Dialogs().standardMessage(question, MessageKind::Confirmation,
                                {StandardButton::Ok, StandardButton::Cancel}) !=
      StandardButton::Ok)
    return;
  // One snapshot ahead of the loop makes the whole clearing a single undo step.
  TakeMapSnapshot(QStringLiteral("Remove location objects"));
  const int count = MapData.HexCount;
  for (int hex = 0; hex < count; ++hex) {
    ClearLocation(kind, hex, false, scope);
    // The count runs while the loop works; the status line is repainted now and then.
    if (hex % 256 == 0 || hex == count - 1) {
      main_.SetStatusText(QStringLiteral("Clearing location ") + QString::number(hex) +
                          QStringLiteral(" of ") + QString::number(count) +
                          QStringLiteral(" ..."));
      main_.form()->StatusBar->repaint();
    }
  }
  main_.RedrawMap();
  main_.SetStatusText(QString());
}
