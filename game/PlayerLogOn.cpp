#include "PlayerLogOn.h"

#include "GameRecords.h"
#include "PasswordScrambler.h"

namespace {
PlayerConfirmation confirmation = nullptr;

bool ValidPlayer(int player) { return player >= 0 && player < int(Players.size()); }
}  // namespace

void WipeText(QString& text) {
  // Only the last holder of the characters is overwritten in place. A text still shared (with
  // a box that shows it, say) would be copied first and only the copy wiped, which protects
  // nothing: it is just let go, and the other holder answers for its own buffer.
  if (text.isDetached()) text.fill(QChar(0));
  text = QString();
}

bool PlayerHasPassword(int player) {
  return ValidPlayer(player) && !Players[size_t(player)].password.isEmpty();
}

bool PlayerPasswordMatches(int player, const QString& typed) {
  if (!ValidPlayer(player)) return false;
  const QString& stored = Players[size_t(player)].password;
  if (stored.isEmpty()) return true;
  QString plain = UnscramblePassword(stored, PasswordKeyWord);
  const bool same = plain == typed;
  WipeText(plain);
  return same;
}

bool IsGameMasterLoggedOn() {
  const int player = GameVals.loggedOnPlayer;
  return ValidPlayer(player) && Players[size_t(player)].gameMaster != 0;
}

QString LoggedOnPlayerName(int player) {
  if (player < 0) return QStringLiteral("Visitor");
  if (player < int(Players.size())) return Players[size_t(player)].name;
  return QString();
}

void InstallPlayerConfirmation(PlayerConfirmation ask) { confirmation = ask; }

int ConfirmByPlayers(const DynamicArray<int>& players) {
  if (players.empty()) return 1;
  return confirmation ? confirmation(players) : -1;
}
