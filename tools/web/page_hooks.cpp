// What the web page asks of the game's side before and after the game runs:
// a maze world made by the tool's maze code (?seed=N), a key script played
// frame-locked through the real game loop (?replay=URL) with the tool's
// rows, and whether the game ended on the finish. The tool host's scripted
// input goes to the web backend's key state and cursor.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "platform/core/host_features.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_hooks.h"
#include "tools/host/tool_host.h"
#include "tools/maze/maze_files.h"
#include "tools/maze/maze_generate.h"
#include "tools/reading/replay_script.h"
#include "tools/maze/world_folder.h"

namespace toolhost {

void HoldKey(int virtKey, bool down) { vl::SetKeyDown(virtKey, down); }
void PlaceCursor(int x, int y) { vl::SetCursor(x, y); }
// The page's shipped world lies in /data.
std::string ProgramFolder() { return "/"; }

}  // namespace toolhost

namespace {

struct Replay {
  std::vector<ScriptLine> lines;
  size_t line = 0;       // the line the next frame plays
  long usedOfLine = 0;   // frames of that line already played
  long frame = 0;        // frames played
  bool started = false;
  bool done = false;
  int32_t lastRateFrames = 0;  // RunFrame always changes it: a frame ran
  std::string rows;
} g_replay;

void EndReplay() {
  g_replay.done = true;
  HoldScriptKeys(RestingLine());
  const std::string all = kReplayHeader + g_replay.rows;
  vlweb_tell_page("replayDone", all.c_str(), 0);
}

void HoldLine() {
  const ScriptLine& line = g_replay.lines[g_replay.line];
  HoldScriptKeys(line);
  const POINT home = CursorHome();
  toolhost::PlaceCursor(home.x + line.dx, home.y + line.dy);
}

// At every pass that may run a frame, and when the window closes: a frame that
// ran since the last call gets its row, and the next frame's keys are held.
void ReplayPass(bool ended) {
  Replay& r = g_replay;
  if (r.done) return;
  // The game ended (Esc, the finish, a failed window): so does the replay.
  if (ended) {
    EndReplay();
    return;
  }
  if (g_game == nullptr) return;
  if (!r.started) {
    r.started = true;
    r.lastRateFrames = g_rateFrames;
    if (r.lines.empty()) {
      EndReplay();
      return;
    }
    HoldLine();
    return;
  }
  if (g_rateFrames == r.lastRateFrames) return;
  r.lastRateFrames = g_rateFrames;
  ++r.frame;
  const std::string row = ReplayRow(r.frame);
  r.rows += row;
  vlweb_tell_page("replayRow", row.c_str(), 0);
  if (++r.usedOfLine >= r.lines[r.line].count) {
    ++r.line;
    r.usedOfLine = 0;
  }
  // The tool stops where the game would: the script's end or the finish.
  if (r.line >= r.lines.size() || g_finished == 1) {
    EndReplay();
    return;
  }
  HoldLine();
}

}  // namespace

extern "C" {

// Writes the maze of `seed` into DIR (DIR/data/world.txt, the shipped
// textures and sound, DIR/route.replay); 0 when made.
EMSCRIPTEN_KEEPALIVE int vellamor_make_maze(double seed, int width, int height, int stairs,
                                            const char* dir) {
  maze::MazeFiles files;
  std::string error;
  const uint64_t value = static_cast<uint64_t>(seed);
  if (width < maze::kMinMazeSide || width > maze::kMaxMazeSide || height < maze::kMinMazeSide ||
      height > maze::kMaxMazeSide || stairs < 0 || stairs > maze::kMaxStairs) {
    return 2;
  }
  if (!maze::MakeMazeFiles(value, width, height, stairs, &files, &error)) {
    std::fprintf(stderr, "the maze of seed %llu is not sound: %s\n",
                 static_cast<unsigned long long>(value), error.c_str());
    return 1;
  }
  return WriteWorldFolder("maze", dir, files.world, files.route, "/data") ? 0 : 2;
}

// Plays the script at `path` from the game's first frame; 0 when it parsed.
EMSCRIPTEN_KEEPALIVE int vellamor_start_replay(const char* path) {
  if (!ReadReplayScript("replay", path, &g_replay.lines)) return 2;
  vl::web::SetPassHook(ReplayPass);
  return 0;
}

// 1 when the game ended with the player on the finish.
EMSCRIPTEN_KEEPALIVE int vellamor_finished() { return g_finished == 1 ? 1 : 0; }

}  // extern "C"
