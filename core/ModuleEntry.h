#pragma once
// The program's optional parts (sound, printing, the chat's network side) are modules beside
// the executable, loaded when first used so a start binds none of their libraries.
#include <QString>

// The address of `entry` in the module `name` beside the executable, or else in the module at
// `builtPath` (where the build made it: a test program lies elsewhere in the build tree);
// nullptr when neither loads or exports it.
void* ModuleEntry(const QString& name, const QString& builtPath, const char* entry);
