// Crafted symbol sets: tiny set files whose cells or sheets would make opening them take
// seconds and gigabytes. Each is opened in a child process with a small memory budget; the set
// must be refused with a clear message before its pictures are made.
#include "BinaryIO.h"
#include "FileLimits.h"
#include "MemoryBudget.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"

#include <QImage>
#include <QImageReader>

namespace {

// A terrain set file of one symbol whose cell at level k is cells[k] pixels square, laid out
// by hand: about eighty bytes.
QByteArray SetFileBytes(const DynamicArray<int>& cells) {
  auto be32 = [](int32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((uint32_t(v) >> (24 - 8 * i)) & 0xFF);
    return b;
  };
  QByteArray bytes = be32(SymbolSetFileVersion) + be32(1) + be32(1) + be32(1) +
                     be32(int32_t(cells.size())) + be32(1) + be32(0);
  bytes += QByteArray("Open") + '\0';
  for (int size : cells) bytes += be32(0) + be32(0) + be32(size - 1) + be32(size - 1);
  bytes += be32(0) + be32(0);                               // stored int, no game views
  bytes += be32(1) + be32(0) + be32(SymbolOrderEndMarker);  // display order
  bytes += QByteArray(SymbolSetSignature) + '\0';
  return bytes;
}

// A sheet as small a file as can be: one bit per pixel, saved as a PNG under the ".BMP" name
// the set reader opens, which decides the format by the content.
void WriteSheet(const QString& path, int side) {
  QImage sheet(side, side, QImage::Format_Mono);
  sheet.fill(1);
  ASSERT_TRUE(sheet.save(path, "PNG"));
}

class HostileSymbolSets : public SymbolTest {
 protected:
  QString SetPath() const { return temp.file("Crafted.tst"); }
  // Opens the set in a child whose memory may grow by `budget`; the child's verdict is that
  // the open was refused with a message holding `said`.
  BudgetRun OpenRefused(size_t budget, const QString& said) const {
    const QString path = SetPath();
    return RunWithinMemoryBudget(budget, [path, said] {
      TestDialogs local;
      local.expectSystemBox();
      QString opened = path;
      const int result = LoadSymbolSetFile(opened, 1);
      return result == 0 && TerrainSymbolSets.empty() && local.asked().size() == 1 &&
             local.asked()[0].text.contains(said);
    });
  }
};

}  // namespace

TEST_F(HostileSymbolSets, CellOfFiveThousandPixelsIsRefusedBeforeAnyPictureIsMade) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  const QByteArray bytes = SetFileBytes({5000});
  ASSERT_LT(bytes.size(), 100);
  WriteAllBytes(SetPath(), bytes);
  WriteSheet(temp.file("Crafted-t1.BMP"), 5000);
  // Opening it once drew a grid overlay of 5000 x 5000 with a flood fill that kept every pixel
  // on a stack: 490 MB.
  EXPECT_EQ(OpenRefused(48 * MiB, QStringLiteral("a symbol cell of pixels: 5000")),
            BudgetRun::Passed);
}

TEST_F(HostileSymbolSets, LevelsBeyondTheLimitAreRefused) {
  DynamicArray<int> cells(MaxMapLevels + 1, 10);
  WriteAllBytes(SetPath(), SetFileBytes(cells));
  QString path = SetPath();
  dialogs().expectSystemBox();
  EXPECT_EQ(LoadSymbolSetFile(path, 1), 0);
  ASSERT_EQ(dialogs().asked().size(), 1u);
  EXPECT_TRUE(dialogs().asked()[0].text.contains(QStringLiteral("zoom levels: %1").arg(MaxMapLevels + 1)));
}

TEST_F(HostileSymbolSets, SheetsLargerThanAnySetNeedsAreRefusedBeforeTheyAreDecoded) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Small cells on huge sheets: the cells fit, the sheets are what costs.
  const struct {
    const char* what;
    int levels;
    int side;
  } cases[] = {
      {"one sheet beyond the limit of a sheet", 1, 6000},
      {"sheets together beyond the limit of a set", 4, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(int64_t(c.side) * c.side <= MaxSheetPixels || c.levels == 1);
    WriteAllBytes(SetPath(), SetFileBytes(DynamicArray<int>(size_t(c.levels), 10)));
    for (int k = 1; k <= c.levels; ++k)
      WriteSheet(temp.file(QStringLiteral("Crafted-t%1.BMP").arg(k)), c.side);
    // Each such sheet decodes to 100 MB or more.
    EXPECT_EQ(OpenRefused(48 * MiB, QStringLiteral("Symbol sheet larger than this program opens")),
              BudgetRun::Passed);
  }
}

TEST_F(HostileSymbolSets, GridOverlayOfALargeCellFillsWithinASmallBudget) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // The flood fill of a cell's outline once kept every pixel it reached on a stack: eight bytes
  // or more per pixel on top of the picture itself.
  QImage bitmap(4000, 4000, SheetFormat);
  bitmap.fill(0);
  const BudgetRun run = RunWithinMemoryBudget(16 * MiB, [&bitmap] {
    DrawHexMask(4000, 3, bitmap);
    // Inside the square outline every pixel is filled; the corners stay outside.
    return bitmap.pixel(2000, 2000) == 0xFF000000u && bitmap.pixel(1, 3998) == 0xFF000000u;
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}
