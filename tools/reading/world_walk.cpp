// Walking a world with no window: the game as the tools load it, minus the
// drawing, which motion never looks at.
#include "tools/reading/world_walk.h"

#include <cmath>

#include "app/maze_game.h"
#include "tools/map/collision_probe.h"

namespace {

// World units the feet may move from where the near triangles were taken
// before they are taken again: a few cells, so that a walk takes them every
// few dozen frames.
const double kNearReach = 2.0;

}  // namespace

WorldWalk::WorldWalk(const std::string& world) {
  SetGlobalsToStartValues();
  // The game object a replay's load makes (LoadToolWorld).
  g_game = new MazeGame(static_cast<float>(g_defaultTimeScale), g_defaultWidth, g_defaultHeight,
                        g_defaultColorBits);
  g_game->LoadWorldForWalking(world.data(), world.size());
  world_ = g_triangles;
  count_ = g_triangleCount;
  // As in a minimised game: every frame runs, and only the drawing stops.
  g_active = false;
}

WorldWalk::~WorldWalk() {
  HoldScriptKeys(RestingLine());
  g_game->ResetTextureList();
  delete g_game;
  SetGlobalsToStartValues();
}

int WorldWalk::Play(const ScriptLine& line, long frames) {
  int result = 0;
  for (long i = 0; i < frames; ++i) {
    // A put-back moment may stand anywhere: the near part follows the feet.
    if (!nearTaken_ || std::fabs(g_posX - nearX_) > kNearReach ||
        std::fabs(g_posZ - nearZ_) > kNearReach) {
      nearX_ = g_posX;
      nearZ_ = g_posZ;
      near_ = TrianglesNear(world_, count_, nearX_, nearZ_, kNearReach);
      nearTaken_ = true;
    }
    g_triangles = near_.empty() ? nullptr : near_.data();
    g_triangleCount = static_cast<int32_t>(near_.size());
    result = PlayScriptFrame(line);
  }
  g_triangles = world_;
  g_triangleCount = count_;
  return result;
}
