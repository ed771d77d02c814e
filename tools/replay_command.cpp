// vellamor-tool replay: plays a key script on a world through the game's own
// motion code and prints the player's state after every frame.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "tools/replay_script.h"
#include "tools/tool_args.h"
#include "tools/tool_commands.h"

namespace {

// The values must stay in the order of the header that RunReplayCommand prints. Nine significant
// digits are enough to get a float back exactly, so two runs can be compared as text.
void PrintRow(long frame) {
  std::printf("%ld,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%.9g,%d,%d,%d\n", frame, (double)g_posX,
              (double)g_posY, (double)g_posZ, (double)g_heading, (double)g_pitch, g_game->speed,
              g_game->verticalSpeed, (double)g_bobAngle, (double)g_bobOffset, g_onGround,
              g_bounce, g_finished);
}

}  // namespace

int RunReplayCommand(int argc, char** argv) {
  std::vector<const char*> positional;
  const int parsed = ParseCommandWords(argc, argv, "replay", 2, &positional);
  if (parsed >= 0) return parsed;
  // The script path is the caller's; loading the world changes directory.
  std::vector<ScriptLine> lines;
  if (!ReadReplayScript("replay", positional[1], &lines)) return 2;
  if (LoadToolWorld(positional[0]) != 0) return 2;

  std::printf(
      "frame,posX,posY,posZ,heading,pitch,speed,verticalSpeed,bobAngle,bobOffset,onGround,"
      "bounce,finished\n");
  PlayReplayScript(lines, PrintRow);
  return FinishStandardOutput("replay");
}
