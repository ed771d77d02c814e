// Loading a world for the tools: the game's own scene set-up in a context no
// one sees, so textures and the world load exactly as in play.
#include <cstdio>

#include "app/maze_game.h"
#include "tools/host/tool_host.h"
#include "tools/commands/progress.h"
#include "tools/commands/tool_commands.h"
#include "world/world_file.h"

namespace {

// Shows how far the load is, and passes every read on.
class LoadProgress : public WorldLoadWatcher {
 public:
  LoadProgress(Progress* progress, WorldLoadWatcher* follow) : progress_(progress), follow_(follow) {}

  void Header(const HeaderLine& header) override {
    declared_ = header.declared;
    if (follow_ != nullptr) follow_->Header(header);
  }
  void Corner(int32_t index, int corner, const CornerLine& line, const Vertex& stored) override {
    if (follow_ != nullptr) follow_->Corner(index, corner, line, stored);
  }
  void Texture(int32_t index, const TextureLine& line, int32_t position) override {
    // The index counts from 0, so with 200 declared the first triangle shows as 1 of 200 and the
    // last as 200 of 200.
    if (progress_ != nullptr) progress_->Step("loading world.txt", index + 1, declared_);
    if (follow_ != nullptr) follow_->Texture(index, line, position);
  }
  void Ended(bool complete, WorldReader* reader) override {
    // No count is passed here, since what follows the triangles has no declared total.
    if (progress_ != nullptr) progress_->Step("reading the rest of world.txt");
    if (follow_ != nullptr) follow_->Ended(complete, reader);
  }

 private:
  Progress* progress_;
  WorldLoadWatcher* follow_;
  // Stays 0 until Header runs, so Header has to come before the first Texture for the total to be
  // right.
  int32_t declared_ = 0;
};

}  // namespace

int LoadToolWorld(const std::string& dir) {
  return LoadToolWorld(dir, g_defaultWidth, g_defaultHeight);
}

int LoadToolWorld(const std::string& dir, int width, int height, Progress* progress,
                  WorldLoadWatcher* follow) {
  LoadProgress watcher(progress, follow);
  // The three-argument overload takes no watcher, so it is registered here, before the load
  // starts.
  SetWorldLoadWatcher(&watcher);
  const int status = LoadToolWorld(dir, width, height);
  // The watcher lives on this stack frame, so it must be unregistered before returning, after a
  // failed load too.
  SetWorldLoadWatcher(nullptr);
  return status;
}

int LoadToolWorld(const std::string& dir, int width, int height) {
  toolhost::Start();
  if (!toolhost::EnterFolder(dir.c_str())) return 2;
  // The game is built with the default size; the requested width and height go only to
  // OpenSceneContext.
  g_game = new MazeGame(static_cast<float>(g_defaultTimeScale), g_defaultWidth, g_defaultHeight,
                        g_defaultColorBits);
  if (!toolhost::OpenSceneContext(g_game, width, height)) {
    std::fprintf(stderr, "vellamor-tool: the game window could not be created\n");
    return 2;
  }
  // An open context does not prove that the world was read, so that is asked separately.
  if (!LastWorldLoadSucceeded()) return 2;
  return 0;
}
