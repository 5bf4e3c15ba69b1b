#include "ReplaceFile.h"

#include "BinaryIO.h"

#include <QFile>
#include <cstdio>

bool WriteFileReplacing(const QString& target, const std::function<bool(FILE*)>& write) {
  const QString temporary = target + QStringLiteral(".saving");
  FILE* stream = OpenFileStream(temporary, "wb");
  if (!stream) return false;
  bool ok = write(stream);
  ok = std::fflush(stream) == 0 && ok && !std::ferror(stream);
  ok = std::fclose(stream) == 0 && ok;
  if (ok)
    ok = std::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(target).constData()) == 0;
  if (!ok) QFile::remove(temporary);
  return ok;
}
