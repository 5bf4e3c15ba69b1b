// The main window's items that keep the open map's line definitions and layers for later maps:
// "Export Line/Side Definitions To Symbol Set" and "Save Layer and Line Configuration".
#include "BinaryIO.h"
#include "Folders.h"
#include "LayerConfig.h"
#include "LegacyFileBytes.h"
#include "LineDefinitions.h"
#include "MapEditFixture.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "Paths.h"
#include "SetCompanionFiles.h"
#include "SetLineDefinitionFile.h"
#include "ui_TMainForm.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Kind = ScriptedDialogs::Kind;

// What `write` puts into a stream, as bytes.
QByteArray BytesWrittenBy(const std::function<void(FILE*)>& write) {
  char* buffer = nullptr;
  size_t size = 0;
  // The stream brings buffer and size up to date only on a flush or close, so both are read after
  // fclose. The buffer then belongs to the caller, who frees it once QByteArray has copied the
  // bytes.
  FILE* stream = open_memstream(&buffer, &size);
  write(stream);
  std::fclose(stream);
  QByteArray bytes(buffer, qsizetype(size));
  std::free(buffer);
  return bytes;
}

// Fixture for the two commands that write line definitions to disk. Expected bytes are built from
// the globals LineDefinitions, LayerDrawOrder and MapLayers at the moment of comparison, so a test
// must not change these between running the command and checking its file.
class LineDefinitionCommandsTest : public MapEditFixture {
 protected:
  // Edition 1 with the sample map open, and a definition of its own added, so the file
  // written can only be the map's definitions as they are now.
  std::unique_ptr<TMainForm> openSample() {
    auto form = make("1");
    EXPECT_EQ(form->OpenMap(sample, false), 1);
    linedefs_struct trail;
    trail.Name = "Mule Trail";
    trail.Colour = 0x123456;
    trail.PenStyle = 2;
    // The new definition gets as many widths as the first one already there, or two if the map has
    // none, each set to 3.
    trail.Widths = DynamicArray<int32_t>(LineDefinitions.empty() ? 2 : LineDefinitions[0].Widths.size(), 3);
    LineDefinitions.push_back(trail);
    return form;
  }
  // The path is derived from MapSymbolSetFile, so call this after the map is open and before that
  // name is cleared.
  static QString setLineDefinitionFile() { return LocalPath(SetCompanionPath(MapSymbolSetFile, QStringLiteral(".ldf"))); }
  // The configuration file as the writer lays it out: version, the layers bottom first (kind,
  // shown, name), then the line-definition block.
  static QByteArray expectedLayerConfig() {
    LegacyBytes bytes;
    bytes.be32(LayerConfigVersion).be32(int32_t(LayerDrawOrder.size()));
    // The order of the layers is part of the format: the loader hands them back in the same
    // sequence, bottom first.
    for (int slot : LayerDrawOrder) {
      const layer_struct& layer = MapLayers[size_t(slot)];
      bytes.byte(layer.Kind).byte(layer.On).text(layer.Name.toLatin1().constData());
    }
    // The definitions come from the program's own writer, so this checks where the block stands
    // and what it holds, not its inner layout.
    return bytes.data + BytesWrittenBy([](FILE* f) { WriteLineDefinitions(f, LineDefinitions); });
  }
};

TEST_F(LineDefinitionCommandsTest, ExportWritesTheMapsDefinitionsBesideItsTerrainSet) {
  auto form = openSample();
  QAction* item = form->form()->MM_ExportLineDefsToSymSet;
  ASSERT_TRUE(item->isVisible());
  ASSERT_TRUE(item->isEnabled());
  const QString path = setLineDefinitionFile();
  ASSERT_EQ(ExtractFilePath(path), ExtractFilePath(LocalPath(MapSymbolSetFile)));
  // The answer is queued before the trigger, because the command runs through to its message box
  // before trigger() returns.
  dialogs.answerStandard(StandardButton::Ok);
  item->trigger();

  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, Kind::Standard);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Line Definitions saved to ") + path);
  const QByteArray written = ReadAllBytes(path);
  // The file is a big-endian version word followed directly by the definitions block.
  EXPECT_EQ(written, LegacyBytes().be32(LineDefinitionFileVersion).data +
                         BytesWrittenBy([](FILE* f) { WriteLineDefinitions(f, LineDefinitions); }));
  // Read back as the set's opener reads it.
  FILE* stream = OpenFileStream(path, "rb");
  ASSERT_NE(stream, nullptr);
  // The version has to be read off first, as ParseLineDefinitions expects the stream to stand at
  // the start of the block.
  EXPECT_EQ(ReadBigEndianInt(stream), LineDefinitionFileVersion);
  DynamicArray<linedefs_struct> read;
  EXPECT_TRUE(ParseLineDefinitions(stream, read));
  std::fclose(stream);
  ASSERT_EQ(read.size(), LineDefinitions.size());
  // The trail was added after the map was opened, so finding it last shows that the definitions in
  // memory were exported, not those in the map file.
  EXPECT_EQ(read.back().Name, QByteArray("Mule Trail"));
  EXPECT_EQ(read.back().Colour, TColor(0x123456));
  EXPECT_EQ(read.back().Widths, LineDefinitions.back().Widths);
}

TEST_F(LineDefinitionCommandsTest, SavingTheConfigurationWritesTheMapsLayersAndDefinitions) {
  auto form = openSample();
  QAction* item = form->form()->MM_SaveLayerAndLineConfig;
  ASSERT_TRUE(item->isVisible());
  ASSERT_TRUE(item->isEnabled());
  const QString path = DefaultLayerConfigFile();
  ASSERT_EQ(ExtractFilePath(path), SystemFolder());
  dialogs.answerStandard(StandardButton::Ok);
  item->trigger();

  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, Kind::Standard);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Layer and line configuration saved to ") + path);
  // With a single layer, a file written in the wrong order would look the same.
  ASSERT_GT(LayerDrawOrder.size(), 1u);
  EXPECT_EQ(ReadAllBytes(path), expectedLayerConfig());
  // A new map starts with them.
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  const size_t definitions = LineDefinitions.size();
  // Emptied so that the definitions counted below can only have come from the file. The loader
  // fills this global as well as the three arrays passed to it.
  LineDefinitions.clear();
  ASSERT_EQ(LoadDefaultLayerConfig(kinds, visibles, names), 1);
  ASSERT_EQ(names.size(), LayerDrawOrder.size());
  // The three arrays run in parallel, and index 0 is the bottom layer, as in LayerDrawOrder.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], MapLayers[size_t(LayerDrawOrder[i])].Name);
    EXPECT_EQ(kinds[i], MapLayers[size_t(LayerDrawOrder[i])].Kind);
  }
  ASSERT_EQ(LineDefinitions.size(), definitions);
  EXPECT_EQ(LineDefinitions.back().Name, QByteArray("Mule Trail"));
}

TEST_F(LineDefinitionCommandsTest, AFailedWriteSaysWhyAndKeepsThePreviousFile) {
  auto form = openSample();
  // EFBIG is the error a write past the file size limit gives, and its system text must end up in
  // the message.
  const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
  // The commands fail alike but report through different boxes: the export uses a standard one,
  // the configuration a system box.
  const struct Case {
    const char* item;
    QString file;
    Kind box;
    QString words;
  } cases[] = {
      {"MM_ExportLineDefsToSymSet", setLineDefinitionFile(), Kind::Standard,
       QStringLiteral("Could not save line definition file.")},
      {"MM_SaveLayerAndLineConfig", DefaultLayerConfigFile(), Kind::SystemBox,
       QStringLiteral("Could not save Layer Configuration file.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const QByteArray previous = QByteArray("the previous file, longer than the device takes");
    // Written before the limit is set, since these bytes would not fit under it either.
    WriteAllBytes(c.file, previous);
    if (c.box == Kind::SystemBox) dialogs.expectSystemBox();
    else dialogs.answerStandard(StandardButton::Ok);
    // The list of asked boxes grows over both passes of the loop, so the check is for one more
    // than before, not for one in all.
    const size_t asked = dialogs.asked().size();
    {
      // The device fills after the first bytes of the new file.
      FileSizeLimit full(8);
      // The limit lasts only for this block, so the checks below are not held back by it. The item
      // is looked up by object name so that both cases share the code.
      form->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    }
    ASSERT_EQ(dialogs.asked().size(), asked + 1);
    EXPECT_EQ(dialogs.asked().back().kind, c.box);
    EXPECT_EQ(dialogs.asked().back().text,
              c.words + QStringLiteral("\nThe file could not be written: ") + reason + QLatin1Char('.'));
    // The old contents must survive whole, which rules out writing straight over the file. The
    // next check covers the temporary file that a failed write could leave beside it.
    EXPECT_EQ(ReadAllBytes(c.file), previous);
    EXPECT_TRUE(LeftoverTemporaries(ExtractFilePath(c.file)).isEmpty());
  }
}

TEST_F(LineDefinitionCommandsTest, ExportWithoutATerrainSetSaysSoAndWritesNothing) {
  auto form = openSample();
  // Taken while the set's name is still known, because the path is built from it.
  const QString besideSet = setLineDefinitionFile();
  // A definition file may already lie beside the set, so the check is that nothing changed. A file
  // that does not exist counts as empty both times.
  const QByteArray before = QFileInfo::exists(besideSet) ? ReadAllBytes(besideSet) : QByteArray();
  MapSymbolSetFile.clear();
  dialogs.answerStandard(StandardButton::Ok);
  form->form()->MM_ExportLineDefsToSymSet->trigger();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, Kind::Standard);
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("no terrain symbol set")));
  EXPECT_EQ(QFileInfo::exists(besideSet) ? ReadAllBytes(besideSet) : QByteArray(), before);
}

TEST_F(LineDefinitionCommandsTest, BothItemsAreOffWhileTheOpenMapIsATile) {
  auto form = openSample();
  Ui::TMainForm* ui = form->form();
  // Mode 2 is a tile and mode 1 a map. Going back to 1 shows that the items are switched on again
  // and not just off.
  form->SetMapOrTileCommands(2);
  EXPECT_FALSE(ui->MM_ExportLineDefsToSymSet->isEnabled());
  EXPECT_FALSE(ui->MM_SaveLayerAndLineConfig->isEnabled());
  form->SetMapOrTileCommands(1);
  EXPECT_TRUE(ui->MM_ExportLineDefsToSymSet->isEnabled());
  EXPECT_TRUE(ui->MM_SaveLayerAndLineConfig->isEnabled());
}

}  // namespace
