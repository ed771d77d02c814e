// The tool host on Linux: the port's no-display mode. Its windows are
// records, its contexts real offscreen Mesa contexts, and its input scripted.
#include <EGL/egl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"
#include "core/host_features.h"
#include "tools/host/tool_host.h"

namespace toolhost {

void Start() {
  vl::SetHeadless(true);
  vl::SetMessageBoxesToStderr(true);
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool EnterFolder(const char* dir) {
  if (chdir(dir) == 0) return true;
  std::fprintf(stderr, "vellamor-tool: cannot enter %s: %s\n", dir, std::strerror(errno));
  return false;
}

int OpenSceneContext(MazeGame* game, int width, int height) {
  // The game's own window creation: in no-display mode the window is a
  // record and the context draws offscreen.
  return game->CreateGameWindow("Vellamor", width, height, game->colorBits, false);
}

std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "";
  std::string program(path, size_t(length));
  return program.substr(0, program.find_last_of('/'));
}

void HoldKey(int virtKey, bool down) { vl::SetKeyDown(virtKey, down); }

void PlaceCursor(int x, int y) { vl::SetCursor(x, y); }

void* GlProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace toolhost
