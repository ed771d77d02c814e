// vellamor-tool replay: plays a key script on a world through the game's own
// motion code and prints the player's state after every frame.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "tools/reading/replay_script.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"

namespace {

void PrintRow(long frame) { std::fputs(ReplayRow(frame).c_str(), stdout); }

}  // namespace

int RunReplayCommand(int argc, char** argv) {
  std::vector<const char*> positional;
  const int parsed = ParseCommandWords(argc, argv, "replay", 2, &positional);
  if (parsed >= 0) return parsed;
  // The script path is the caller's; loading the world changes directory.
  std::vector<ScriptLine> lines;
  if (!ReadReplayScript("replay", positional[1], &lines)) return 2;
  if (LoadToolWorld(positional[0]) != 0) return 2;

  std::fputs(kReplayHeader, stdout);
  PlayReplayScript(lines, PrintRow);
  return FinishStandardOutput("replay");
}
