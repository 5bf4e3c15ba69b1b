#pragma once
// The game editors' tests: a game of three players - "GameMaster" (password "gm", game-master
// rights), "Anna" (password "anna") and "Bert" (none) - in a private program folder, the game
// undo working, modal forms and password requests answered by the test.
#include "Folders.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "MapGlobals.h"
#include "ModalDialogs.h"
#include "PasswordScrambler.h"
#include "PlayerLogOn.h"
#include "TestSupport.h"
#include "UnitRecords.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>

// What the password request answers, and whom it was asked for.
inline int ConfirmAnswer = 1;
inline DynamicArray<int> ConfirmAsked;
inline int FakeConfirmation(const DynamicArray<int>& players) {
  ConfirmAsked.insert(ConfirmAsked.end(), players.begin(), players.end());
  return ConfirmAnswer;
}

class GameEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    PendingUndo = undo_struct{};
    ProgramFolder = temp.path();
    SessionStamp = "957";
    GameVals.gameLoaded = true;
    // Each test says itself whether it plays in the Game Play view.
    SetGamePlayViewOn(false);
    for (const auto& [name, password, master] :
         {std::tuple{"GameMaster", "gm", 1}, std::tuple{"Anna", "anna", 0}, std::tuple{"Bert", "", 0}}) {
      players_struct player;
      player.name = QString::fromLatin1(name);
      player.password = ScramblePassword(QString::fromLatin1(password), PasswordKeyWord);
      player.gameMaster = master;
      Players.push_back(player);
    }
    GameVals.loggedOnPlayer = 0;
    ConfirmAnswer = 1;
    ConfirmAsked.clear();
    InstallPlayerConfirmation(&FakeConfirmation);
    previousRunner = SetModalRunner([this](QDialog& dialog) { return modal ? modal(dialog) : 0; });
  }
  void TearDown() override {
    SetModalRunner(previousRunner);
    InstallPlayerConfirmation(nullptr);
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
    RemoveGameRunFolder();
  }
  // A unit record of `kind` (4 a template) with its id and symbol; answers its index.
  static int record(int kind, const char* id, int symbol) {
    const int unit = NewUnitRecord(1);
    Units[size_t(unit)].kind = kind;
    Units[size_t(unit)].id = QString::fromLatin1(id);
    Units[size_t(unit)].symbol = symbol;
    return unit;
  }
  static QString PasswordOf(int player) {
    return UnscramblePassword(Players[size_t(player)].password, PasswordKeyWord);
  }
  size_t undoSteps() const { return GameVals.undoList.size(); }

  TempFolder temp;
  TestDialogs dialogs;
  // Answers each modal form the editors open; unset answers 0 (closed).
  std::function<int(QDialog&)> modal;
  std::function<int(QDialog&)> previousRunner;
};
