// The table of vellamor-tool's commands, each with its --help, and the
// summary printed from it.
#include <cstring>
#include <string>

#include "tools/commands/tool_commands.h"

namespace {

// Each command's --help, printed as it stands.
const char kDecodeUsage[] =
    "usage: vellamor-tool decode FILE OUT.ppm\n"
    "\n"
    "Decodes the texture FILE exactly as the game does: first as a BMP, then,\n"
    "if that gives no picture, as a JPEG, whatever the file's extension.\n"
    "Writes the picture to OUT.ppm (binary PPM, top row first) and prints\n"
    "'bmp WIDTHxHEIGHT' or 'jpeg WIDTHxHEIGHT' on stdout. Every message the\n"
    "game would show in a box is printed on stderr as 'CAPTION: TEXT'.\n"
    "\n"
    "Exit status: 0 with a picture, 1 without one, 2 for bad arguments or when\n"
    "OUT.ppm or the standard output cannot be written.\n";

const char kWorldUsage[] =
    "usage: vellamor-tool world DIR\n"
    "\n"
    "Loads DIR/data/world.txt and its textures under DIR/data/textures/ exactly\n"
    "as the game does and prints what it read:\n"
    "  triangles N\n"
    "  finish F                      registry position of FINISH.BMP\n"
    "  texture POS NAME              one per registry entry (\"\" for an empty name)\n"
    "  triangle I TEX x0 y0 z0 u0 v0 x1 y1 z1 u1 v1 x2 y2 z2 u2 v2\n"
    "Floats are printed as %.9g of the stored values; TEX is -1 for none.\n"
    "Message boxes go to stderr as 'CAPTION: TEXT'.\n"
    "Exit status: 0 when the world was read and printed, 2 otherwise.\n";

// SCRIPT is named from the caller's folder, not from DIR, because RunReplayCommand reads it before
// the world loads; that is why the maze help can give DIR/route.replay as its path. A line '30 UP
// 0 0' asks for 30 frames, so at most 30 rows come from it.
const char kReplayUsage[] =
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

// Findings end in status 1 and an unreadable world in 2, so a calling script can tell a world that
// needs mending from a wrong path.
const char kCheckUsage[] =
    "usage: vellamor-tool check DIR\n"
    "\n"
    "Reads DIR/data/world.txt and the textures it names exactly as the game will\n"
    "and prints one line per problem found:\n"
    "  world.txt:LINE: what the game will do, and how to fix it\n"
    "It finds missing texture files and names that differ from the file only in\n"
    "letter case; textures that are not a BMP the game reads (a JPEG costs a\n"
    "message box each load; other kinds, such as PNG or a BMP with a newer header,\n"
    "cannot be used); blank or comment lines where a texture line belongs; names\n"
    "longer than 19 characters; lines longer than the game reads at once; fewer\n"
    "or more triangles than NUMPOLLIES declares; corner lines without five\n"
    "finite numbers; a world without FINISH.BMP; a start on the finish, and a\n"
    "start with nothing under it.\n"
    "A last line sums up: the triangles and textures read, how many triangles\n"
    "wear the finish, and how many problems were found, for example\n"
    "  world.txt: 304 triangles, 5 textures, finish on 2 triangles: no problems found\n"
    "The message boxes the game itself shows while loading go to stderr as\n"
    "'CAPTION: TEXT'.\n"
    "\n"
    "Exit status: 0 when nothing was found, 1 with findings, 2 when the world\n"
    "cannot be read.\n";

// The option is spelled here and again in the options column of kToolCommands, which feeds the
// summary; a change to one needs the same change in the other.
const char kMapUsage[] =
    "usage: vellamor-tool map DIR OUT.png [--route SCRIPT]\n"
    "\n"
    "Loads DIR/data/world.txt as the game does and draws it from above as\n"
    "OUT.png, north (-z) up and east (+x) right, with a scale bar. Floors are\n"
    "shaded by height, from blue (low) to sand (high); what the player meets as a\n"
    "wall is dark: a triangle whose box reaches into the knee band of a player\n"
    "standing on the floor below it, by the game's collision rules, drawn as that\n"
    "box. The finish is red; the start is a blue dot with an arrow along its\n"
    "facing. With --route, SCRIPT (the format of 'vellamor-tool replay') is\n"
    "played through the game's motion code and its path drawn in orange, ending\n"
    "in a ring where it stopped or reached the finish.\n"
    "Prints the picture's size and scale, and the pixels of the start and of the\n"
    "route's end.\n"
    "\n"
    "Exit status: 0 when the picture was written, 2 otherwise.\n";

// The default size is written out here, while RunShotCommand starts from g_defaultWidth and
// g_defaultHeight, so the text has to follow those if they change. The upper limit of a side,
// kMaxSide, is told only in the message that refuses a size.
const char kShotUsage[] =
    "usage: vellamor-tool shot DIR OUT.png [--script SCRIPT] [--size WxH]\n"
    "\n"
    "Loads DIR/data/world.txt as the game does and saves the frame the game would\n"
    "show as OUT.png: the start, or, with --script, the state after playing SCRIPT\n"
    "(the format of 'vellamor-tool replay'). The picture is one more frame of the\n"
    "game's own loop (mouse look, collision, gravity, then the frame step's\n"
    "drawing) with no key held and the mouse at rest, drawn by the same GL calls\n"
    "into an offscreen framebuffer of WxH pixels (default 1024x768, the game\n"
    "window's size). No display is needed.\n"
    "\n"
    "Exit status: 0 when the picture was written, 2 otherwise.\n";

// The ranges and defaults are plain text here, repeated in the messages of RunMazeCommand and
// enforced there through the maze constants; change them together, along with the 29x29 in
// kToolCommands. The largest seed is 2 to the 64th less 1, the most a uint64_t holds, while a
// picked seed stays below 1000000000. DIR has to come before the options, as the usage line shows:
// RunMazeCommand refuses a first word that starts with '-' unless it asks for help.
const char kMazeUsage[] =
    "usage: vellamor-tool maze DIR [--seed N] [--size WxH] [--stairs K]\n"
    "                          [--force] [--reuse] [--link-sound]\n"
    "\n"
    "Makes a random maze and writes it as a world folder the game plays at once:\n"
    "DIR/data/world.txt, the shipped textures and sound under DIR/data/, and\n"
    "DIR/route.replay, the key script that walks from the start to the finish.\n"
    "\n"
    "Every cell can be reached and there is exactly one way between any two.\n"
    "The start, in the middle of the south row, is where the game puts the\n"
    "player, facing north; the finish is the cell farthest from it along the\n"
    "maze. Up to K stairs (default 2), each a low step up, lie along the way,\n"
    "and beyond each the floor stays raised; every step can be walked up and\n"
    "down.\n"
    "\n"
    "  --seed N     0 to 18446744073709551615, written plainly; the same seed\n"
    "               gives the same files on every system. Without it a seed is\n"
    "               picked and printed.\n"
    "  --size WxH   cells, each side from 2 to 29 (default 12x12). 29x29 is the\n"
    "               most that stays within 3,500 triangles, what a frame holds\n"
    "               at 60 frames a second.\n"
    "  --stairs K   0 to 20 (default 2).\n"
    "  --force      replace the world DIR already holds; without it such a DIR\n"
    "               is refused and left as it is. Either way the files are\n"
    "               renamed into place only once all are written.\n"
    "  --reuse      when DIR already holds this very maze (the same bytes), keep\n"
    "               it as it is and succeed.\n"
    "  --link-sound link the sound to the shipped one instead of copying it\n"
    "               (the sound's bytes saved; the maze plays silent if it goes).\n"
    "\n"
    "Play it: vellamor DIR. Check it: vellamor-tool replay DIR DIR/route.replay\n";

// The distance rule in numbers: grey (200, 200, 200) is 55 off white in each channel, about 95 in
// a straight line, and counts as floor; grey (190, 190, 190) is 65 off in each, about 113, and is
// refused. The 43x43 room is 41x41 of floor with one pixel of wall on every side.
const char kFromImageUsage[] =
    "usage: vellamor-tool from-image IMAGE DIR [--cell UNITS] [--wall-height UNITS]\n"
    "                                [--force]\n"
    "\n"
    "Turns a drawing into a world folder the game plays at once: DIR/data/world.txt,\n"
    "the shipped textures and sound under DIR/data/, and DIR/route.replay, the\n"
    "key script that walks from the start to the nearest finish.\n"
    "\n"
    "IMAGE is a PNG or BMP of at most 64x64 opaque pixels; each pixel is one\n"
    "cell, and takes the nearest of five colours within a distance of 100\n"
    "(straight-line in RGB, 0 to 255 a channel):\n"
    "  black    (0, 0, 0)        a solid block of wall\n"
    "  white    (255, 255, 255)  floor\n"
    "  green    (0, 255, 0)      the start, exactly one: the player stands on it\n"
    "                            facing up the picture\n"
    "  red      (255, 0, 0)      the finish (one or more)\n"
    "  blue     (0, 0, 255)      raised floor, one low step up from the floor\n"
    "A pixel farther from all five is refused; draw with smoothing\n"
    "(anti-aliasing) off. The picture's edge is a wall. The world must stay\n"
    "within 3,500 triangles, what a frame holds at 60 frames a second: the\n"
    "largest open room that fits is 43x43 pixels with its wall border (41x41\n"
    "of floor), so a 64x64 picture needs walls or long straight runs.\n"
    "\n"
    "  --cell UNITS          width of a cell, 0.5 to 100 (default 1)\n"
    "  --wall-height UNITS   height of the walls, 1 to 100 (default 1.5)\n"
    "  --force               replace the world DIR already holds; without it such\n"
    "                        a DIR is refused and left as it is\n"
    "\n"
    "Exit status: 0 written; 1 the picture breaks a rule (the message names the\n"
    "pixel, x and y counted from the top left); 2 the file cannot be read or the\n"
    "arguments are wrong.\n";

}  // namespace

// A row holds the name, the words after it, the description, the options, the --help text and the
// function to run; the summary prints rows in this order. The name must be the one the command
// passes to ToolUsage, or its usage comes out empty. A command without options has "" there, not
// null, since PrintToolSummary reads the first character. A newline in the description or options
// starts a new indented line in the summary.
const ToolCommand kToolCommands[] = {
    {"decode", "FILE OUT.ppm",
     "decode a texture as the game does and write it as PPM",
     "", kDecodeUsage, RunDecodeCommand},
    {"world", "DIR",
     "load DIR/data/world.txt and print what the game reads",
     "", kWorldUsage, RunWorldCommand},
    {"replay", "DIR SCRIPT",
     "play a key script on DIR's world and print each frame",
     "", kReplayUsage, RunReplayCommand},
    {"check", "DIR",
     "say what will go wrong with DIR's world, line by line",
     "", kCheckUsage, RunCheckCommand},
    {"map", "DIR OUT.png",
     "draw DIR's world from above",
     "[--route SCRIPT]", kMapUsage, RunMapCommand},
    {"shot", "DIR OUT.png",
     "render the frame the game shows",
     "[--script SCRIPT]\n[--size WxH]", kShotUsage, RunShotCommand},
    {"maze", "DIR",
     "make a random maze world in DIR",
     "[--seed N]\n[--size WxH, at most 29x29] [--stairs K]", kMazeUsage, RunMazeCommand},
    {"from-image", "IMAGE DIR",
     "turn a drawing (PNG or BMP, one pixel a cell) into a\n"
     "world in DIR",
     "[--cell UNITS] [--wall-height UNITS]", kFromImageUsage, RunFromImageCommand},
};
// Worked out where the whole array is in view, so an added row is counted without a change here.
const int kToolCommandCount = sizeof(kToolCommands) / sizeof(kToolCommands[0]);

// The match is exact and minds letter case, so 'Map' finds nothing and gives null. `name` itself
// must not be null, as strcmp reads it. The row returned belongs to the table and stays valid for
// the whole run.
const ToolCommand* FindToolCommand(const char* name) {
  for (const ToolCommand& command : kToolCommands) {
    if (std::strcmp(command.name, name) == 0) return &command;
  }
  return nullptr;
}

void PrintToolSummary(FILE* out) {
  std::fputs("usage: vellamor-tool COMMAND ARGS\n\ncommands:\n", out);
  // The descriptions start in one column, 24 characters in.
  const std::string indent(24, ' ');
  for (const ToolCommand& command : kToolCommands) {
    std::string line = "  " + std::string(command.name) + " " + command.synopsis;
    // Pads to 23 characters, and the space added next makes 24: '  replay DIR SCRIPT' has 19 and
    // gets four spaces here. Taking the larger of the two lengths matters because resize would
    // otherwise cut a longer synopsis short; such a line just starts its description later.
    line.resize(indent.size() - 1 > line.size() ? indent.size() - 1 : line.size(), ' ');
    line += ' ';
    std::string text = command.description;
    // Options follow after one space; with none, nothing is added, so the line has no trailing
    // space.
    if (*command.options != '\0') text += std::string(" ") + command.options;
    for (char c : text) {
      line += c;
      // The indent goes in after each newline, so the second line of options for maze starts under
      // its description rather than at the left edge.
      if (c == '\n') line += indent;
    }
    std::fputs((line + "\n").c_str(), out);
  }
  // These meanings hold across the commands, so a new command's return values should fit them; its
  // own --help may say more closely what 1 stands for.
  std::fputs("\n"
             "Exit status, for every command: 0 on success, 1 for a problem found in the\n"
             "input (a world's findings, a file that is no picture, a drawing that breaks a\n"
             "rule), 2 when something cannot be read or written or the arguments are wrong.\n"
             "\n"
             "'vellamor-tool COMMAND --help' explains a command.\n",
             out);
}

const char* ToolUsage(const char* name) {
  const ToolCommand* row = FindToolCommand(name);
  // An unknown name gives an empty text instead of null, because callers pass the result straight
  // to fputs and %s.
  return row != nullptr ? row->usage : "";
}
