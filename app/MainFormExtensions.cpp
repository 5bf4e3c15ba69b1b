/*
 * Keeps one process-wide list of function pointers, shared by adding, clearing and running.
 */
#include "MainFormExtensions.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<MainFormInstaller>& Installers() {
  // Built on the first call, so even static initialisers may add to it.
  static std::vector<MainFormInstaller> installers;
  return installers;
}
}  // namespace

void AddMainFormInstaller(MainFormInstaller installer) {
  auto& list = Installers();
  // Null is dropped here because the run loop calls entries unchecked.
  if (installer && std::find(list.begin(), list.end(), installer) == list.end())
    list.push_back(installer);
}

void ClearMainFormInstallers() { Installers().clear(); }

void RunMainFormInstallers(TMainForm& form) {
  for (MainFormInstaller installer : Installers()) installer(form);
}
