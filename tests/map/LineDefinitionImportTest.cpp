/*
 * Checks that line definitions taken from another file are appended to the map's own after a
 * question that lists their names. The source may be a legacy map or a current map file, and both
 * end in the same global list, LineDefinitions. A result of 1 means that the file could be read,
 * even if the user then aborts; 0 means that it could not, and the list stays as it was.
 */
#include "Folders.h"
#include "LegacyFileBytes.h"
#include "LineDefinitionImport.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapModelFixture.h"
#include "MapUtilities.h"

namespace {
class LineDefinitionImport : public MapFileModelTest {
 protected:
  // Replaces the map's own definitions; widths is the length of every width list, and each entry
  // is 1.
  void Own(std::initializer_list<const char*> names, int widths) {
    LineDefinitions.clear();
    for (const char* n : names) {
      linedefs_struct d;
      d.Name = n;
      d.Widths.assign(size_t(widths), 1);
      LineDefinitions.push_back(d);
    }
  }
  QByteArrayList Names() {
    QByteArrayList names;
    for (const linedefs_struct& d : LineDefinitions) names << d.Name;
    return names;
  }
};

const QString Head = QStringLiteral("The following hexline defintions will be added to this map:  \n\r\n\r");
const QString Tail = QStringLiteral("\n\r\n\rContinue with action?");
}  // namespace

TEST_F(LineDefinitionImport, TheQuestionBreaksTheListAfterEveryFourthName) {
  // The break follows the separator after the fourth name: "D, ", two more spaces, then line feed
  // and carriage return. An empty list gets no closing full stop either.
  EXPECT_EQ(LineDefinitionImportQuestion({"A", "B", "C", "D", "E", "F"}),
            Head + QStringLiteral("A, B, C, D,   \n\rE, F.") + Tail);
  EXPECT_EQ(LineDefinitionImportQuestion({}), Head + Tail);
}

TEST_F(LineDefinitionImport, LegacyMapDefinitionsAreAppendedUnlessAborted) {
  const QString path = temp.file("Old.MAP");
  ASSERT_TRUE(LegacyMapFixture(215, "Woods.tst").save(path));
  Own({"Track"}, 3);
  dialogs.answerStandard(StandardButton::Abort);
  ASSERT_EQ(ImportLineDefinitions(path), 1);
  EXPECT_EQ(Names(), QByteArrayList{"Track"});
  EXPECT_EQ(dialogs.asked()[0].text, Head + QStringLiteral("Road, River.") + Tail);
  EXPECT_EQ(dialogs.asked()[0].buttons, (QList<StandardButton>{StandardButton::Yes, StandardButton::Abort}));
  dialogs.answerStandard(StandardButton::Yes).answerStandard(StandardButton::Yes);
  ASSERT_EQ(ImportLineDefinitions(path), 1);
  ASSERT_EQ(ImportLineDefinitions(path), 1);  // twice: appended twice
  EXPECT_EQ(Names(), (QByteArrayList{"Track", "Road", "River", "Road", "River"}));
  // Index 0 is still the map's own Track, so the imported Road is 1 and River 2.
  EXPECT_EQ(LineDefinitions[1].Colour, GetPaletteColour(18));
  EXPECT_EQ(LineDefinitions[2].Widths, (DynamicArray<int32_t>{5, 6, 7}));
  EXPECT_EQ(LineDefinitions[2].PenStyle, 4);
}

TEST_F(LineDefinitionImport, AMapFileIsReadThroughItsLayersToItsDefinitions) {
  BuildEveryKindMap(6, 5, 3);
  const QString path = temp.file("Other.qm3");
  ASSERT_EQ(WriteMapFileCopy(path), 1);
  // Copied now, because Own clears the global list below.
  const DynamicArray<linedefs_struct> theirs = LineDefinitions;
  ASSERT_FALSE(theirs.empty());
  const auto layersBefore = MapLayers.size();
  Own({"Track"}, 5);
  dialogs.answerStandard(StandardButton::Yes);
  ASSERT_EQ(ImportLineDefinitions(path), 1);
  // The layers in the file are passed over on the way to its definitions and must not join the
  // open map's.
  EXPECT_EQ(MapLayers.size(), layersBefore);
  ASSERT_GT(LineDefinitions.size(), 1u);
  EXPECT_EQ(LineDefinitions[1].Name, theirs[0].Name);
  // Track has five widths, so the imported definitions must be fitted to five as well.
  for (const linedefs_struct& d : LineDefinitions) EXPECT_EQ(d.Widths.size(), 5u);
  EXPECT_EQ(dialogs.asked().back().buttons, (QList<StandardButton>{StandardButton::Yes, StandardButton::Abort}));
  dialogs.answerStandard(StandardButton::Abort);
  const size_t count = LineDefinitions.size();
  ASSERT_EQ(ImportLineDefinitions(path), 1);
  EXPECT_EQ(LineDefinitions.size(), count);
}

TEST_F(LineDefinitionImport, MissingOrDamagedFilesChangeNothing) {
  Own({"Track"}, 3);
  dialogs.expectSystemBox().expectSystemBox().expectSystemBox();
  EXPECT_EQ(ImportLineDefinitions(temp.file("none.MAP")), 0);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not find the selected file - operation aborted."));
  EXPECT_EQ(ImportLineDefinitions(temp.file("none.qm3")), 0);
  EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("Could not find line defs file."));
  LegacyBytes cut = LegacyMapFixture(215, "Woods.tst");
  // Cuts inside the first name, after "Ro"; nothing of a half-read list may be appended.
  cut.data = cut.data.left(cut.data.indexOf("Road") + 2);
  ASSERT_TRUE(cut.save(temp.file("Cut.MAP")));
  EXPECT_EQ(ImportLineDefinitions(temp.file("Cut.MAP")), 0);
  EXPECT_EQ(Names(), QByteArrayList{"Track"});
}
