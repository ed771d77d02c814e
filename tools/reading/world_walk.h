// A world walked with the game's own frames and nothing drawn: its world
// file's bytes loaded by the game's loader into a game of the tools'
// defaults, frames played from script lines as a replay plays them, and
// moments of the walk (SaveGameMoment) put back to try another way on.
#ifndef VELLAMOR_TOOLS_WORLD_WALK_H
#define VELLAMOR_TOOLS_WORLD_WALK_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/reading/replay_script.h"
#include "world/world_types.h"

class WorldWalk {
 public:
  // Loads `world`, the bytes of a data/world.txt; the player stands where a
  // replay's first frame finds it. The walk takes the game's globals for its
  // own, so it is made where no game runs (a tool making a world, the web
  // page before its game starts).
  explicit WorldWalk(const std::string& world);
  // Lets go of every key and puts every global back to its start value.
  ~WorldWalk();
  WorldWalk(const WorldWalk&) = delete;
  WorldWalk& operator=(const WorldWalk&) = delete;

  // Plays `frames` frames of `line`; the last one's result, as
  // PlayScriptFrame's (1: the game ends).
  int Play(const ScriptLine& line, long frames = 1);

 private:
  // The loaded world. Each frame's collision pass runs against the part of
  // it near the player (TrianglesNear), which it does as against the whole
  // and in a fraction of the time.
  Triangle* world_;
  int32_t count_;
  std::vector<Triangle> near_;
  double nearX_ = 0, nearZ_ = 0;  // world units: where near_ was taken
  bool nearTaken_ = false;
};

#endif  // VELLAMOR_TOOLS_WORLD_WALK_H
