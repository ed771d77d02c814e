// Reading replay scripts and holding their keys.
#include "tools/reading/replay_script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_frame.h"
#include "app/maze_game.h"
#include "player/game_rules.h"
#include "tools/host/tool_host.h"
#include "tools/reading/input_file.h"

// Parses replay scripts and plays them through the game's own frame function. ParseReplayScript
// turns text into lines of a repeat count, held keys and a cursor offset; PlayReplayScript sets
// that input for each frame, runs it and calls back, and ReplayRow formats the game's state as a
// CSV row. Keys travel as positions in this table: ParseLine marks held[k] and HoldScriptKeys
// reads the same k. Playing shares one pacing state, which PlayReplayScript resets at its start.
const ScriptKey kScriptKeys[] = {
    {"UP", VK_UP, ReadThroughKeyState(VK_UP)},
    {"DOWN", VK_DOWN, ReadThroughKeyState(VK_DOWN)},
    {"LEFT", VK_LEFT, ReadThroughKeyState(VK_LEFT)},
    {"RIGHT", VK_RIGHT, ReadThroughKeyState(VK_RIGHT)},
    {"W", 'W', ReadThroughKeyState('W')},
    {"S", 'S', ReadThroughKeyState('S')},
    {"A", 'A', ReadThroughKeyState('A')},
    {"D", 'D', ReadThroughKeyState('D')},
    {"SPACE", VK_SPACE, ReadThroughKeyState(VK_SPACE)},
    {"PGUP", VK_PRIOR, ReadThroughKeyState(VK_PRIOR)},
    {"PGDN", VK_NEXT, ReadThroughKeyState(VK_NEXT)},
    {"F2", VK_F2, ReadThroughKeyState(VK_F2)},
    {"ESC", VK_ESCAPE, ReadThroughKeyState(VK_ESCAPE)},
};
const int kScriptKeyCount = sizeof(kScriptKeys) / sizeof(kScriptKeys[0]);
static_assert(sizeof(kScriptKeys) / sizeof(kScriptKeys[0]) <= kMaxScriptKeys, "too many keys");

namespace {

// Keeps cursor positions far inside the int range.
const long kMaxOffset = 1000000;
// Fits a 32-bit long, the size it has on Windows.
const long kMaxCount = 100000000;

bool ParseLong(const std::string& text, long* value) {
  // strtol may take an empty text as 0 without an error, so it is turned away first.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  *value = std::strtol(text.c_str(), &end, 10);
  // errno catches numbers too big for a long; the end test catches trailing characters, as in 12x.
  return errno == 0 && *end == '\0';
}

// Parses one line; returns an empty string when it is good, else what is wrong.
std::string ParseLine(const std::vector<std::string>& fields, ScriptLine* line) {
  if (fields.size() != 4) {
    return "expected COUNT KEYS DX DY, found " + std::to_string(fields.size()) + " fields";
  }
  if (!ParseLong(fields[0], &line->count) || line->count < 1 || line->count > kMaxCount) {
    return "COUNT '" + fields[0] + "' is not a whole number from 1 to " +
           std::to_string(kMaxCount);
  }
  // The caller hands in an unset line, so the keys are cleared before the named ones are marked;
  // "-" leaves them so.
  for (bool& held : line->held) held = false;
  if (fields[1] != "-") {
    size_t start = 0;
    while (true) {
      const size_t plus = fields[1].find('+', start);
      // "UP+W" gives UP, then W, where find returns npos and substr runs to the end. A stray plus,
      // as in "W+", leaves an empty name, which matches no key; a repeated key is simply held
      // once.
      const std::string name = fields[1].substr(start, plus == std::string::npos ? plus : plus - start);
      int found = -1;
      for (int k = 0; k < kScriptKeyCount; ++k) {
        if (name == kScriptKeys[k].name) found = k;
      }
      if (found < 0) return "unknown key '" + name + "' in '" + fields[1] + "'";
      line->held[found] = true;
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
  }
  long dx = 0;
  long dy = 0;
  if (!ParseLong(fields[2], &dx) || dx < -kMaxOffset || dx > kMaxOffset) {
    return "DX '" + fields[2] + "' is not a whole number of pixels";
  }
  if (!ParseLong(fields[3], &dy) || dy < -kMaxOffset || dy > kMaxOffset) {
    return "DY '" + fields[3] + "' is not a whole number of pixels";
  }
  line->dx = (int)dx;
  line->dy = (int)dy;
  return "";
}

// Carriage returns count as blanks, so a script with Windows line ends parses the same.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

}  // namespace

bool ParseReplayScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error) {
  size_t start = 0;
  // Blank and comment lines are counted too, so the number in a message is the line's place in the
  // file.
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(start, end - start);
    start = end + 1;
    const size_t hash = content.find('#');
    if (hash != std::string::npos) content.erase(hash);
    const std::vector<std::string> fields = SplitFields(content);
    if (fields.empty()) continue;
    ScriptLine line;
    const std::string problem = ParseLine(fields, &line);
    if (!problem.empty()) {
      *error = std::to_string(number) + ": " + problem;
      return false;
    }
    line.number = number;
    // Appended to what the list already holds; after a failure, the good lines before it stay
    // there.
    lines->push_back(line);
  }
  return true;
}

bool ReadReplayScript(const char* command, const char* path, std::vector<ScriptLine>* lines) {
  std::string text, error;
  if (!ReadInputFile(path, kMaxScriptBytes, &text, &error)) {
    std::fprintf(stderr, "vellamor-tool %s: %s\n", command, error.c_str());
    return false;
  }
  if (!ParseReplayScript(text, lines, &error)) {
    // Prints the place as PATH:12: before the problem; the read error above names the path by
    // itself.
    std::fprintf(stderr, "vellamor-tool %s: %s:%s\n", command, path, error.c_str());
    return false;
  }
  return true;
}

void HoldScriptKeys(const ScriptLine& line) {
  // Clears the entries of keys outside the table as well, so nothing from an earlier frame stays
  // down in g_keys.
  std::memset(g_keys, 0, sizeof(g_keys));
  for (int k = 0; k < kScriptKeyCount; ++k) {
    if (kScriptKeys[k].letter) {
      // The memset covers g_keys alone, so a key on this route is passed on when released too.
      toolhost::HoldKey(kScriptKeys[k].code, line.held[k]);
    } else {
      g_keys[kScriptKeys[k].code] = line.held[k];
    }
  }
}

ScriptLine RestingLine() {
  ScriptLine line;
  line.count = 1;
  for (bool& held : line.held) held = false;
  line.dx = 0;
  line.dy = 0;
  // Script lines are numbered from 1, so 0 matches none of them.
  line.number = 0;
  return line;
}

namespace {

// The replay runs no busy-wait, so its pacing only keeps the rate measurement
// going as the game's does.
FramePacing g_replayPacing = {0, kInitialWaitCount, 0, kMinWaitStep};

}  // namespace

int PlayScriptFrame(const ScriptLine& line) {
  HoldScriptKeys(line);
  // The offset is taken from home on each frame, not from the last position: 3 frames with DX 5
  // each place the cursor 5 pixels from home. Keys and cursor must both be set before RunFrame.
  const POINT home = CursorHome();
  toolhost::PlaceCursor(home.x + line.dx, home.y + line.dy);
  return RunFrame(&g_replayPacing);
}

long PlayReplayScript(const std::vector<ScriptLine>& lines,
                      const std::function<void(long frame)>& afterFrame) {
  g_replayPacing = StartFramePacing(kMinWaitStep);
  long frame = 0;
  for (const ScriptLine& line : lines) {
    for (long i = 0; i < line.count; ++i) {
      const int result = PlayScriptFrame(line);
      // Comes before the end test, so the frame that ends the run is reported and counted: lines
      // of 2 and 3 frames, ended by the fourth, return 4 and leave one unplayed.
      afterFrame(++frame);
      if (FrameEndsRun(result)) return frame;
    }
  }
  return frame;
}

const char kReplayHeader[] =
    "frame,posX,posY,posZ,heading,pitch,speed,verticalSpeed,bobAngle,bobOffset,onGround,"
    "bounce,finished\n";

std::string ReplayRow(long frame) {
  char row[512];
  // Thirteen values in the order of kReplayHeader, so the two must change together. Nine
  // significant digits keep different 32-bit floats apart.
  std::snprintf(row, sizeof(row), "%ld,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%.9g,%d,%d,%d\n", frame,
                (double)g_posX, (double)g_posY, (double)g_posZ, (double)g_heading,
                (double)g_pitch, g_game->speed, g_game->verticalSpeed, (double)g_bobAngle,
                (double)g_bobOffset, g_onGround, g_bounce, g_finished);
  return row;
}
