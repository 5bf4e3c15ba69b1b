#include "PlaceCardsCommand.h"

#include "Cards.h"
#include "DialogSeam.h"
#include "FloatingWindows.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "ui_TMainForm.h"

#include <QString>
#include <QToolButton>

namespace {
std::function<void()>& CardGroupsEditor() {
  static std::function<void()> editor;
  return editor;
}
}  // namespace

void SetCardGroupsEditor(std::function<void()> editor) { CardGroupsEditor() = std::move(editor); }

void StartPlaceCards(TMainForm& form) {
  DynamicArray<int> containers;
  ListCardContainers(containers);
  if (containers.empty()) {
    const int answer = ShowMessageDialog(QStringLiteral("Place Cards"),
                                         QStringLiteral("No card groups have been defined. Create cards?"),
                                         QStringLiteral("mtConfirmation"), QStringLiteral("Create|Cancel"));
    if (answer == 1 && CardGroupsEditor()) CardGroupsEditor()();
    return;
  }
  form.form()->MapWin->setCursor(Qt::PointingHandCursor);
  form.SetStatusText(QStringLiteral("Place Cards: Click Board to Place Card "));
  form.ClearHexMarkAndRedraw();
  form.StartDesignMode(PlaceCardsDesignMode, -1);
  // Cards reach the board by being dragged out of their deck or hand: the windows that hold
  // them come up, so the prompt's click has something to take the card from.
  ShowPoolWindows('C', true);
  form.form()->SB_ToggleCardHands->setChecked(HasVisibleGroupWindow('C'));
  form.RedrawMap();
}

void InstallPlaceCards(TMainForm& form) {
  // No panel and no click of its own: a press on the map in this mode changes nothing.
  DesignModeHandler place;
  place.press = [](const MapPointer&) {};
  form.DesignModes().Register(PlaceCardsDesignMode, place);
  form.BindCommand("MM_PlaceCards", [&form] { StartPlaceCards(form); });
}
