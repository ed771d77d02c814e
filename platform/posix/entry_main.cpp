// The process entry on Linux: the launcher's arguments choose the world
// folder, then the game's WinMain runs as Windows would start it.
#include <string>

#include "core/platform_internal.h"
#include "packaging/linux/launcher.h"
#include "win32_api.h"

int main(int argc, char** argv) {
  const int status = launcher::EnterWorldFolder(argc, argv);
  if (status >= 0) return status;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  vl::internal::InstallQuitSignals();
  const int played = WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOW);
  // A game that ended on a signal ends by that signal, as the shell expects.
  vl::internal::EndIfQuitSignal();
  return played;
}
