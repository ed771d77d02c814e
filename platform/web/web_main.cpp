// The program's entry in the page: WinMain as Windows would start it, then
// the pass hook told, and the page told how the game ended.
// Implements: main() (called by the page once the world's files are in
// place). Leaves out: a command line (the page's address carries the
// options) and quit signals (a page is closed, never signalled).
#include <cstdlib>

#include "platform_internal.h"
#include "web_backend.h"
#include "web_hooks.h"
#include "win32_api.h"

namespace vl {
namespace internal {

void InstallQuitSignals() {}
int QuitSignal() { return 0; }
void EndForQuitSignal() { std::abort(); }
void EndIfQuitSignal() {}

}  // namespace internal
}  // namespace vl

int main() {
  char commandLine[] = "";
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
  vl::web::RunPassHook(true);
  vlweb_tell_page("ended", nullptr, status);
  return status;
}
