// A symbol set with its sheets, opened through the set opening path: the input is the set file,
// then each level's sheet, split at SetPartMark and written beside each other as a terrain set
// ("<set>.tst", "<set>-t<n>.BMP") and as a unit set ("<set>.ust", "<set>-u<n>.BMP"). A terrain
// set and a unit set are open before each input: a set the opening refuses must leave them and
// everything the terrain set brings along exactly as they were.
#include "FuzzSeedSets.h"
#include "FuzzSupport.h"
#include "ModelSnapshots.h"
#include "SymbolSetFile.h"
#include "SymbolSetOpening.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

// Sheets beyond these are not written, so a set of more levels misses the rest.
constexpr int MaxSheetParts = 4;

void WritePart(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(bytes);
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  const QString sets = FuzzFolder() + QStringLiteral("seed sets/");
  QDir().mkpath(sets);
  for (const int levels : {1, 2}) {
    const QString name = QStringLiteral("Small%1").arg(levels);
    if (WriteSmallTerrainSet(sets, name, levels))
      WritePart(folder + name + QStringLiteral("-terrain.bin"),
                JoinSetParts(sets + name + QStringLiteral(".tst"), 1, levels));
    if (WriteSmallUnitSet(sets, name, levels))
      WritePart(folder + name + QStringLiteral("-units.bin"),
                JoinSetParts(sets + name + QStringLiteral(".ust"), 2, levels));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray open = (OpenSeedSets(), SymbolSetsSnapshot());
  const QList<QByteArray> parts =
      SplitSetParts(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
  const QString folder = FuzzFolder() + QStringLiteral("input set/");
  for (const int setType : {1, 2}) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QString path = folder + (setType == 1 ? QStringLiteral("Input.tst") : QStringLiteral("Input.ust"));
    WritePart(path, parts[0]);
    for (int level = 1; level < parts.size() && level <= MaxSheetParts; ++level)
      WritePart(SheetFileName(path, setType, level), parts[level]);
    int slot = -1;
    if (LoadSymbolSetFile(path, setType, slot) == 1) {
      OpenSeedSets();
      open = SymbolSetsSnapshot();
    } else {
      RequireUnchanged(open, SymbolSetsSnapshot(),
                       setType == 1 ? "a terrain set the opening refused changed the open sets"
                                    : "a unit set the opening refused changed the open sets");
    }
  }
  return 0;
}
