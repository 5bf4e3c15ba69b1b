#pragma once
// "Place Cards": with decks or hands, design mode 33 (cards reach the map by being dragged out
// of the card windows; a click on the map places nothing). Without any, the user is offered to
// create card groups, in the card groups editor of the game-creation editors, which hand it in
// through SetCardGroupsEditor.
#include <functional>

class TMainForm;

constexpr int PlaceCardsDesignMode = 33;

void InstallPlaceCards(TMainForm& form);
void StartPlaceCards(TMainForm& form);
// What "Create" runs; unset, the answer does nothing more.
void SetCardGroupsEditor(std::function<void()> editor);
