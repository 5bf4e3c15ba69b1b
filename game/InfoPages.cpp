/*
 * Keeps information pages within what the game file can store, and locates and compares their
 * pictures. FitPageText defines what is storable, and IsBarePictureName uses the same test, so a
 * name that passes comes back from the file unaltered. FindPagePicture looks up only names that
 * passed.
 */
#include "InfoPages.h"

#include "FileLimits.h"
#include "GameRecords.h"
#include "Paths.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

bool FitPageText(QString& text) {
  bool changed = false;
  if (text.size() > PageTextLimit) {
    text.truncate(PageTextLimit);
    changed = true;
  }
  for (QChar& c : text) {
    if (c.unicode() != 0 && c.unicode() <= 0xFF) continue;
    c = QLatin1Char('?');
    changed = true;
  }
  return changed;
}

QString GameFolder() {
  if (GameVals.gameFile.isEmpty()) return {};
  const QString folder = ExtractFilePath(LocalPath(GameVals.gameFile));
  return folder.isEmpty() ? QString() : WithTrailingSlash(folder);
}

bool IsBarePictureName(const QString& name) {
  if (name.isEmpty() || name.size() > MaxPathComponentLength) return false;
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1String("..")))
    return false;
  if (name.size() >= 2 && name[1] == QLatin1Char(':')) return false;
  // Tested on a copy, because FitPageText alters its argument. A name with U+00E9 passes; one with
  // U+0416 would be changed and is refused.
  QString stored = name;
  return !FitPageText(stored);
}

QString FindPagePicture(const QString& folder, const QString& name) {
  if (folder.isEmpty() || !IsBarePictureName(name)) return {};
  const QString found = FindPathNoCase(WithTrailingSlash(folder) + name);
  return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

bool SamePages(const DynamicArray<infoPage_struct>& a, const DynamicArray<infoPage_struct>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const infoPage_struct& x, const infoPage_struct& y) {
    // Cache keys match when the images share their data, so the same picture loaded twice counts
    // as different, but no pixels need comparing.
    return x.pageKind == y.pageKind && x.title == y.title && x.lines == y.lines && x.imageFile == y.imageFile &&
           x.image.cacheKey() == y.image.cacheKey();
  });
}

int64_t PagePicturePixels(int except) {
  QSet<qint64> counted;
  int64_t pixels = 0;
  for (int i = 0; i < int(GameVals.infoPages.size()); ++i) {
    const QImage& image = GameVals.infoPages[size_t(i)].image;
    if (i == except || image.isNull() || counted.contains(image.cacheKey())) continue;
    counted.insert(image.cacheKey());
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int holds.
    pixels += int64_t(image.width()) * image.height();
  }
  return pixels;
}
