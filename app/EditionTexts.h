#pragma once
// What differs between the editions on the main window (title, caption prefix, start
// picture), and the upper-cased extension test the file commands use.
#include "Edition.h"
#include "Folders.h"
#include "Paths.h"

#include <QString>

// The start picture below the program folder; none in edition 3.
inline QString StartPicturePath() {
  switch (Edition) {
    case 1:
    case 4: return ProgramFolder + QStringLiteral("system/mainscrn-1.bmp");
    case 2: return ProgramFolder + QStringLiteral("system/mainscrn-2.bmp");
  }
  return QString();
}

// The main window caption's first part.
inline QString CaptionPrefix() {
  switch (Edition) {
    case 1: return QStringLiteral("QOR 3");
    case 2: return QStringLiteral("Vantrel");
    case 3: return QStringLiteral("Geomorphic Map Editor:");
    case 4: return QStringLiteral("QOR 3 Pro");
  }
  return QStringLiteral("QOR3");
}

inline QString UpperExtension(const QString& path) { return ExtractFileExt(path).toUpper(); }
