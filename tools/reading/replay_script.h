// Replay scripts: lines of "COUNT KEYS DX DY" that hold keys and move the
// mouse for a number of frames. Read whole before any frame runs, so a bad
// line stops a replay before it starts.
#ifndef VELLAMOR_TOOLS_REPLAY_SCRIPT_H
#define VELLAMOR_TOOLS_REPLAY_SCRIPT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Keys a script may hold. Letters are read by the game through GetKeyState,
// the rest from the key table.
struct ScriptKey {
  const char* name;
  int code;
  bool letter;
};
extern const ScriptKey kScriptKeys[];
extern const int kScriptKeyCount;

const int kMaxScriptKeys = 16;

struct ScriptLine {
  long count;                 // frames, 1 to 100000000
  bool held[kMaxScriptKeys];  // by index into kScriptKeys
  int dx;                     // pixels from the cursor home
  int dy;
  int number;                 // line in the script file, from 1
};

// Parses a whole script. On a bad line returns false with `error` set to
// "LINE: what is wrong"; '#' starts a comment and blank lines are ignored.
bool ParseReplayScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error);

// Longest script file read, in bytes: routes the tool writes take a few KB,
// and 4 MiB is half a million lines, a few tens of MB parsed.
const size_t kMaxScriptBytes = size_t(4) << 20;

// Reads (by the tool's bounded file rule) and parses the file at `path`; on
// failure prints
// "vellamor-tool COMMAND: ..." on stderr and returns false.
bool ReadReplayScript(const char* command, const char* path, std::vector<ScriptLine>* lines);

// Holds the line's keys for the next frame: the key table for most keys, the
// tool host's key state for letters.
void HoldScriptKeys(const ScriptLine& line);

// A line that holds no key and leaves the mouse at home.
ScriptLine RestingLine();

// The game's own frame (RunFrame), with the line's keys held and the mouse
// found at its offset from the home. Returns the frame step's result (1: the
// game ends).
int PlayScriptFrame(const ScriptLine& line);

// Plays every frame of the script, calling `afterFrame` with the frame's
// number (from 1) after each, and stops where the game would: the frame step
// ends it or the player reaches the finish. Returns the frames played.
long PlayReplayScript(const std::vector<ScriptLine>& lines,
                      const std::function<void(long frame)>& afterFrame);

// The CSV a replay prints: the header line, and the player's state after
// frame `frame` as one line; the tool and the web page's replay print these.
extern const char kReplayHeader[];
std::string ReplayRow(long frame);

#endif  // VELLAMOR_TOOLS_REPLAY_SCRIPT_H
