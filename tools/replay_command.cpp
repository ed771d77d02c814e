// vellamor-tool replay: plays a key script on a world through the game's own
// motion code and prints the player's state after every frame.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "tools/host/tool_host.h"
#include "tools/tool_commands.h"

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

// Keys a script may hold. Letters are read by the game through GetKeyState,
// the rest from the key table.
struct ScriptKey {
  const char* name;
  int code;
  bool letter;
};
const ScriptKey kScriptKeys[] = {
    {"UP", 38, false},   {"DOWN", 40, false}, {"LEFT", 37, false}, {"RIGHT", 39, false},
    {"W", 87, true},     {"S", 83, true},     {"A", 65, true},     {"D", 68, true},
    {"SPACE", 32, false}, {"PGUP", 33, false}, {"PGDN", 34, false}, {"F2", 113, false},
    {"ESC", 27, false},
};
const int kKeyCount = sizeof(kScriptKeys) / sizeof(kScriptKeys[0]);

// Keeps cursor positions far inside the int range.
const long kMaxOffset = 1000000;
const long kMaxCount = 100000000;

struct ScriptLine {
  long count;
  bool held[kKeyCount];
  int dx;
  int dy;
};

bool ParseLong(const std::string& text, long* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  *value = std::strtol(text.c_str(), &end, 10);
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
  for (bool& held : line->held) held = false;
  if (fields[1] != "-") {
    size_t start = 0;
    while (true) {
      const size_t plus = fields[1].find('+', start);
      const std::string name = fields[1].substr(start, plus == std::string::npos ? plus : plus - start);
      int found = -1;
      for (int k = 0; k < kKeyCount; ++k) {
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

// Reads the whole script first, so a bad line stops the run before any frame.
int ReadScript(const char* path, std::vector<ScriptLine>* lines) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "vellamor-tool replay: cannot read %s: %s\n", path, std::strerror(errno));
    return 2;
  }
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "vellamor-tool replay: cannot read %s\n", path);
    return 2;
  }

  size_t start = 0;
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
      std::fprintf(stderr, "vellamor-tool replay: %s:%d: %s\n", path, number, problem.c_str());
      return 2;
    }
    lines->push_back(line);
  }
  return 0;
}

void HoldKeys(const ScriptLine& line) {
  std::memset(g_keys, 0, sizeof(g_keys));
  for (int k = 0; k < kKeyCount; ++k) {
    if (kScriptKeys[k].letter) {
      toolhost::HoldKey(kScriptKeys[k].code, line.held[k]);
    } else {
      g_keys[kScriptKeys[k].code] = line.held[k];
    }
  }
}

void PrintRow(long frame) {
  std::printf("%ld,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%.9g,%d,%d,%d\n", frame, (double)g_posX,
              (double)g_posY, (double)g_posZ, (double)g_heading, (double)g_pitch, g_game->speed,
              g_game->verticalSpeed, (double)g_bobAngle, (double)g_bobOffset, g_onGround,
              g_bounce, g_finished);
}

}  // namespace

int RunReplayCommand(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The script path is the caller's; loading the world changes directory.
  std::vector<ScriptLine> lines;
  if (ReadScript(argv[2], &lines) != 0) return 2;
  if (LoadToolWorld(argv[1]) != 0) return 2;

  const int homeX = g_defaultWidth >> 1;
  const int homeY = g_defaultHeight >> 1;
  std::printf(
      "frame,posX,posY,posZ,heading,pitch,speed,verticalSpeed,bobAngle,bobOffset,onGround,"
      "bounce,finished\n");
  long frame = 0;
  for (const ScriptLine& line : lines) {
    for (long i = 0; i < line.count; ++i) {
      HoldKeys(line);
      toolhost::PlaceCursor(homeX + line.dx, homeY + line.dy);
      MouseLook();
      g_game->CheckCollisions();
      g_game->ApplyGravity();
      const int result = g_game->FrameStep();
      PrintRow(++frame);
      if (result == 1 || g_finished == 1) return 0;
    }
  }
  return 0;
}
