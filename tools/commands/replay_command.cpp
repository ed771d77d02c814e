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

const char kUsage[] =
    "usage: vellamor-tool replay DIR SCRIPT\n"
    "\n"
    "Loads DIR/data/world.txt as the game does and plays SCRIPT on it, one frame\n"
    "at a time, through the game's mouse look, collision, gravity and frame step.\n"
    "Prints CSV: a header, then one row per frame.\n"
    "\n"
    "SCRIPT lines are 'COUNT KEYS DX DY': COUNT frames with KEYS held and the\n"
    "mouse found DX, DY pixels from its home. KEYS is '-' for none or a\n"
    "'+'-joined list of UP DOWN LEFT RIGHT W S A D SPACE PGUP PGDN F2 ESC.\n"
    "'#' starts a comment; blank lines are ignored. The run stops early when the\n"
    "frame step ends the game or the player reaches the finish.\n";

void PrintRow(long frame) { std::fputs(ReplayRow(frame).c_str(), stdout); }

}  // namespace

int RunReplayCommand(int argc, char** argv) {
  if (argc >= 2 && IsHelpOption(argv[1])) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The script path is the caller's; loading the world changes directory.
  std::vector<ScriptLine> lines;
  if (!ReadReplayScript("replay", argv[2], &lines)) return 2;
  if (LoadToolWorld(argv[1]) != 0) return 2;

  std::fputs(kReplayHeader, stdout);
  PlayReplayScript(lines, PrintRow);
  return FinishStandardOutput("replay");
}
