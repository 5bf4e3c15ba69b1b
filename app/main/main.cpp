/*
 * Registers the program's extensions, then returns RunProgram's result as exit code.
 */
#include "EntryPoint.h"
#include "ProgramExtensions.h"

int main(int argc, char** argv) {
  RegisterProgramExtensions();
  return RunProgram(argc, argv);
}
