/*
 * Finds an exported symbol by trying two library files in turn.
 */
#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QLibrary>

void* ModuleEntry(const QString& name, const QString& builtPath, const char* entry) {
  for (const QString& file : {QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, builtPath}) {
    QLibrary module(file);
    // QLibrary's destructor does not unload the library, so the address stays valid after `module`
    // is gone.
    if (QFunctionPointer found = module.resolve(entry)) return reinterpret_cast<void*>(found);
  }
  return nullptr;
}
