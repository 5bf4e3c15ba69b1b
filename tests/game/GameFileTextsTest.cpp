// Every text the game file keeps, with characters it cannot keep: the save is refused with a
// box naming the text and the characters, and the previous file stays byte for byte; with
// Latin-1 characters it reads back exactly as saved.
#include "GameFile.h"
#include "GameUndo.h"
#include "MapUndo.h"
#include "SampleGame.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

struct TextField {
  const char* name;
  std::function<QString&()> text;
};

QString& PageLine() {
  // A text page's lines are one text; the table edits its second line.
  static QString line;
  return line;
}

const std::vector<TextField>& GameTextFields() {
  static const std::vector<TextField> fields = {
      {"player name", [] () -> QString& { return Players[1].name; }},
      {"player picture", [] () -> QString& { return Players[1].pictureFile; }},
      {"unit id", [] () -> QString& { return Units[0].id; }},
      {"unit type name", [] () -> QString& { return Units[0].typeName; }},
      {"unit value text", [] () -> QString& { return Units[0].actionValues[1].text; }},
      {"value name", [] () -> QString& { return ActionValues[0].name; }},
      {"value text", [] () -> QString& { return ActionValues[0].storedText; }},
      {"page title", [] () -> QString& { return GameVals.infoPages[0].title; }},
      {"page line", [] () -> QString& { return PageLine(); }},
      {"picture page file", [] () -> QString& { return GameVals.infoPages[1].imageFile; }},
      {"pool name", [] () -> QString& { return GameVals.forcePools[0].name; }},
      {"deck name", [] () -> QString& { return GameVals.forcePools[1].name; }},
      {"pool icon", [] () -> QString& { return GameVals.forcePools[1].iconFile; }},
      {"turn name", [] () -> QString& { return GameVals.turnNames[1].name; }},
      {"replay text", [] () -> QString& { return ReplayLog[0].Text; }},
      {"replay texts", [] () -> QString& { return ReplayLog[0].Texts[1]; }},
      {"replay unit copy", [] () -> QString& { return ReplayLog[0].UnitCopy.typeName; }},
  };
  return fields;
}

// Sets the field to `text` (a page line goes into the page's lines).
void SetField(const TextField& field, const QString& text) {
  field.text() = text;
  if (std::string(field.name) == "page line")
    GameVals.infoPages[0].lines = {QStringLiteral("One"), text};
}

QString FieldValue(const TextField& field) {
  if (std::string(field.name) == "page line") return GameVals.infoPages[0].lines.toList()[1];
  return field.text();
}

class GameFileTextsTest : public GameTest {
 protected:
  void Reload(const QString& path) {
    ResetGameGlobals();
    BuildSampleGame();
    ClearGameRecords(false, false);
    TerrainEffects.clear();
    ASSERT_TRUE(LoadGameFile(path, true, false, false));
  }
};

TEST_F(GameFileTextsTest, ATextTheFileCannotKeepIsRefusedAndThePreviousFileStays) {
  struct Bad {
    QString text;
    QString says;
  };
  const Bad bad[] = {
      {QStringLiteral("\u0100 team"), QStringLiteral("\u0100 (U+0100)")},
      {QStringLiteral("\u4E00"), QStringLiteral("\u4E00 (U+4E00)")},
      {QStringLiteral("a\u3000b"), QStringLiteral("\u3000 (U+3000)")},
      {QStringLiteral("\u03A9mega"), QStringLiteral("\u03A9 (U+03A9)")},
  };
  const QString path = temp.file(QStringLiteral("g.gme"));
  for (const TextField& field : GameTextFields()) {
    for (const Bad& b : bad) {
      ResetGameGlobals();
      BuildSampleGame();
      ASSERT_TRUE(SaveGameFile(path, 0)) << field.name;
      const QByteArray before = ReadAllBytes(path);
      SetField(field, b.text);
      dialogs.expectSystemBox();
      EXPECT_FALSE(SaveGameFile(path, 0)) << field.name << " " << b.text.toStdString();
      ASSERT_FALSE(dialogs.asked().empty());
      const QString said = dialogs.asked().back().text;
      EXPECT_TRUE(said.startsWith(QStringLiteral("Error: The game was not saved: the text \"") + b.text +
                                  QStringLiteral("\" holds characters the file cannot keep: ") + b.says))
          << field.name << ": " << said.toStdString();
      EXPECT_EQ(ReadAllBytes(path), before) << field.name << " " << b.text.toStdString();
      EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
    }
  }
}

TEST_F(GameFileTextsTest, LatinOneTextsReadBackExactly) {
  const QString text = QStringLiteral("\u00e9 \u00df \u00ff");
  const QString path = temp.file(QStringLiteral("g.gme"));
  for (const TextField& field : GameTextFields()) {
    ResetGameGlobals();
    BuildSampleGame();
    SetField(field, text);
    ASSERT_TRUE(SaveGameFile(path, 0)) << field.name;
    EXPECT_TRUE(ReadAllBytes(path).contains(QByteArray("\xE9 \xDF \xFF\0", 6))) << field.name;
    Reload(path);
    EXPECT_EQ(FieldValue(field), text) << field.name;
  }
}

// An undo snapshot that would cut a text is no step: nothing is left that an undo could read
// back as the game before the action.
TEST_F(GameFileTextsTest, AnUndoSnapshotThatCannotKeepATextIsNoStep) {
  BuildSampleGame();
  GameVals.gameLoaded = true;
  Players[1].name = QStringLiteral("\u0100 team");
  PrepareGameUndo(100, QStringLiteral("Unit Movement"));
  EXPECT_FALSE(TakeGameUndoSnapshot());
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_FALSE(QFile::exists(GameUndoFile(0)));
}

// A turn start that cannot keep a text is not written, and the older one it was to replace is
// removed: a later save must not carry the last turn's start as this turn's.
TEST_F(GameFileTextsTest, ATurnStartThatCannotKeepATextLeavesNoOlderOneInItsPlace) {
  BuildSampleGame();
  GameVals.gameLoaded = true;
  ASSERT_TRUE(WriteReplayStartFile());
  ASSERT_TRUE(QFile::exists(ReplayStartFile()));
  Players[1].name = QStringLiteral("\u0100 team");
  dialogs.expectSystemBox();
  EXPECT_FALSE(WriteReplayStartFile());
  EXPECT_FALSE(QFile::exists(ReplayStartFile()));
  ASSERT_FALSE(dialogs.asked().empty());
  EXPECT_EQ(dialogs.asked().back().text,
            QStringLiteral("Error: Could not create active replay file. The text \"\u0100 team\" holds "
                           "characters the file cannot keep: \u0100 (U+0100)."));
}

}  // namespace
