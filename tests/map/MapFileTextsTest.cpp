// Every text the map file keeps, with characters it cannot keep: the save is refused with a
// box naming the text and the characters, and the previous file stays byte for byte; with
// Latin-1 characters it reads back exactly as saved.
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"

#include <functional>

namespace {

struct TextField {
  const char* name;
  std::function<void(const QString&)> set;
  std::function<QString()> get;
};

// The map's texts held as text; the 8-bit ones (hex texts, line names) take only Latin-1.
const std::vector<TextField>& MapTextFields(bool eightBitToo) {
  static const std::vector<TextField> texts = {
      {"map description", [](const QString& t) { MapDescription = t; }, [] { return MapDescription; }},
      {"layer name", [](const QString& t) { MapLayers[4].Name = t; }, [] { return MapLayers[4].Name; }},
      {"layer description", [](const QString& t) { MapLayers[0].Description = t; },
       [] { return MapLayers[0].Description; }},
      {"object text", [](const QString& t) { MapLayers[8].Objects[3].Text = t; },
       [] { return MapLayers[8].Objects[3].Text; }},
      {"object font", [](const QString& t) { MapLayers[8].Objects[3].FontName = t; },
       [] { return MapLayers[8].Objects[3].FontName; }},
      {"sheet name", [](const QString& t) { MapSheets[1].Name = t; }, [] { return MapSheets[1].Name; }},
  };
  static const std::vector<TextField> all = [] {
    std::vector<TextField> fields = texts;
    fields.push_back({"hex text", [](const QString& t) { MapLayers[4].Texts[10][0].Text = t.toLatin1(); },
                      [] { return QString::fromLatin1(MapLayers[4].Texts[10][0].Text); }});
    fields.push_back({"hex text font", [](const QString& t) { MapLayers[4].Texts[10][0].FontName = t.toLatin1(); },
                      [] { return QString::fromLatin1(MapLayers[4].Texts[10][0].FontName); }});
    fields.push_back({"line name", [](const QString& t) { LineDefinitions[2].Name = t.toLatin1(); },
                      [] { return QString::fromLatin1(LineDefinitions[2].Name); }});
    return fields;
  }();
  return eightBitToo ? all : texts;
}

class MapFileTextsTest : public MapFileModelTest {
 protected:
  void Build() {
    ResetMapFileGlobals();
    BuildEveryKindMap(7, 5, 4);
  }
};

TEST_F(MapFileTextsTest, ATextTheFileCannotKeepIsRefusedAndThePreviousFileStays) {
  struct Bad {
    QString text;
    QString says;
  };
  const Bad bad[] = {
      {QStringLiteral("\u0100 hill"), QStringLiteral("\u0100 (U+0100)")},
      {QStringLiteral("\u4E00"), QStringLiteral("\u4E00 (U+4E00)")},
      {QStringLiteral("a\u3000b"), QStringLiteral("\u3000 (U+3000)")},
      {QStringLiteral("\u03A9mega"), QStringLiteral("\u03A9 (U+03A9)")},
  };
  TestDialogs dialogs;
  const QString path = temp.file(QStringLiteral("m.qm3"));
  for (const TextField& field : MapTextFields(false)) {
    for (const Bad& b : bad) {
      Build();
      ASSERT_EQ(WriteMapFile(path), 1) << field.name;
      const QByteArray before = ReadAllBytes(path);
      field.set(b.text);
      dialogs.answerStandard(StandardButton::Ok);
      EXPECT_EQ(WriteMapFile(path), 0) << field.name << " " << b.text.toStdString();
      ASSERT_FALSE(dialogs.asked().empty());
      EXPECT_EQ(dialogs.asked().back().text,
                QStringLiteral("Could not save map file: ") + path + QStringLiteral("\nThe text \"") + b.text +
                    QStringLiteral("\" holds characters the file cannot keep: ") + b.says + QLatin1Char('.'))
          << field.name;
      EXPECT_EQ(ReadAllBytes(path), before) << field.name << " " << b.text.toStdString();
      EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
    }
  }
  // An 8-bit text holding a zero byte would end early, and is refused as well.
  Build();
  ASSERT_EQ(WriteMapFile(path), 1);
  const QByteArray before = ReadAllBytes(path);
  MapLayers[4].Texts[10][0].Text = QByteArray("Hill\0 10", 8);
  dialogs.answerStandard(StandardButton::Ok);
  EXPECT_EQ(WriteMapFile(path), 0);
  EXPECT_TRUE(dialogs.asked().back().text.endsWith(QStringLiteral("cannot keep: U+0000.")));
  EXPECT_EQ(ReadAllBytes(path), before);
}

TEST_F(MapFileTextsTest, LatinOneTextsReadBackExactly) {
  TestDialogs dialogs;
  const QString text = QStringLiteral("\u00e9 \u00df \u00ff");
  const QString path = temp.file(QStringLiteral("m.qm3"));
  for (const TextField& field : MapTextFields(true)) {
    Build();
    field.set(text);
    ASSERT_EQ(WriteMapFile(path), 1) << field.name;
    EXPECT_TRUE(ReadAllBytes(path).contains(QByteArray("\xE9 \xDF \xFF\0", 6))) << field.name;
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 4;
    TheFakeTerrainSet().gridType = 2;
    ASSERT_EQ(ReadMapFile(path, QString(), 'S'), 1) << field.name;
    EXPECT_EQ(field.get(), text) << field.name;
  }
}

// A terrain set kept in a folder whose name the file cannot keep is stored by its bare name,
// by which the reader finds it, instead of as a cut or changed path.
TEST_F(MapFileTextsTest, ASetPathWhoseFolderCannotBeKeptIsStoredByItsBareName) {
  TestDialogs dialogs;
  Build();
  MapSymbolSetFile = QStringLiteral("/home/\u4E00/Desert.tst");
  const QString path = temp.file(QStringLiteral("m.qm3"));
  ASSERT_EQ(WriteMapFile(path), 1);
  EXPECT_EQ(ReadAllBytes(path).mid(8, 11), QByteArray("Desert.tst\0", 11));
}

}  // namespace
