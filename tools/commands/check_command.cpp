// vellamor-tool check: reads a world as the game will and says, line by line,
// what will go wrong and how to fix it. The game's own loader and decoders
// decide; following the loader's reads supplies the line numbers.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/maze_game.h"
#include "core/win_names.h"
#include "player/game_rules.h"
#include "tools/map/collision_probe.h"
#include "tools/commands/progress.h"
#include "tools/reading/replay_script.h"
#include "tools/reading/texture_probe.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"
#include "tools/reading/world_lines.h"
#include "world/game_file.h"
#include "world/texture_registry.h"
#include "world/world_file.h"

namespace {

const char* const kFinishName = kFinishTextureName;

// A finding reads "problem: what the game does; how to fix it". `extra` is
// added to what the game does once the whole file has been looked at.
struct Finding {
  int line;
  std::string problem;
  std::string effect;
  std::string fix;
  std::string extra;
};

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Texts of lines are shown whole unless long; control characters as '?'.
std::string Shown(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (text.size() > 40) shown += "...";
  return shown;
}

class Checker {
 public:
  explicit Checker(const WorldLines& read) : read_(read) {}

  // Each triangle as the loader hands it over, in order.
  void Take(size_t i, const TriangleRead& t, bool nextIsTexture) {
    textureLines_.push_back(t.texture.line);
    CheckTriangle(i, t, nextIsTexture);
    CheckName(t);
  }

  void CheckCount();
  void CheckLongLines();
  void EndTriangles() {
    if (off_ && read_.kept > 0) EndOff(read_.kept - 1);
  }
  // The registry the game built, head first.
  void TakeRegistry() {
    for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
      registry_.push_back(node->fileName);
    }
  }
  void CheckTextureFiles();
  void CheckFinish();
  void CheckStart();

  // Prints the findings in line order and a summary after them; returns how
  // many findings there were.
  size_t Print() {
    std::vector<Finding> all;
    for (std::vector<Finding>* part : {&count_, &longLines_, &triangles_, &names_, &files_}) {
      all.insert(all.end(), part->begin(), part->end());
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& f : all) {
      std::printf("world.txt:%d: %s: %s%s; %s\n", f.line, f.problem.c_str(), f.effect.c_str(),
                  f.extra.c_str(), f.fix.c_str());
    }
    PrintSummary(all.size());
    return all.size();
  }

 private:
  // One line on what was read and how many problems it holds. Whether the
  // finish can be walked to is not told: only a walk through the world can.
  void PrintSummary(size_t found) const {
    int32_t finishes = 0;
    for (int32_t i = 0; i < g_triangleCount; ++i) {
      if (g_triangles[i].texture == g_game->finishTexture) ++finishes;
    }
    const std::string finish =
        finishes == 0 ? "no finish"
                      : "finish on " + std::to_string(finishes) + (finishes == 1 ? " triangle" : " triangles");
    const std::string problems = found == 0   ? "no problems found"
                                 : found == 1 ? "1 problem found"
                                              : std::to_string(found) + " problems found";
    std::printf("world.txt: %d %s, %d %s, %s: %s\n", static_cast<int>(g_triangleCount),
                g_triangleCount == 1 ? "triangle" : "triangles", static_cast<int>(registry_.size()),
                registry_.size() == 1 ? "texture" : "textures", finish.c_str(), problems.c_str());
  }

  static void Add(std::vector<Finding>* to, int line, std::string problem, std::string effect,
                  std::string fix) {
    to->push_back({line, std::move(problem), std::move(effect), std::move(fix), ""});
  }
  void CheckTriangle(size_t i, const TriangleRead& t, bool nextIsTexture);
  void CheckName(const TriangleRead& t);
  void StartOff(int finding, size_t from) {
    cause_ = finding;
    offFrom_ = from;
    off_ = true;
  }
  void EndOff(size_t last);

  const WorldLines& read_;
  std::vector<int> textureLines_;  // per triangle kept
  std::vector<std::string> registry_;
  // Findings by kind, printed in this order within a line.
  std::vector<Finding> count_, longLines_, triangles_, names_, files_;
  // A misreading in progress: the finding in triangles_ that started it and
  // the first triangle read off.
  int cause_ = -1;
  size_t offFrom_ = 0;
  bool off_ = false;
  std::vector<std::string> longNames_;
};

void Checker::CheckCount() {
  const size_t kept = read_.kept;
  if (read_.endedEarly) {
    Add(&count_, read_.headerLine,
        "NUMPOLLIES declares " + std::to_string(read_.declared) + " triangles but the file holds " +
            std::to_string(kept),
        "the game loads " + std::to_string(kept),
        "write NUMPOLLIES " + std::to_string(kept) + ", or add the missing triangles");
    if (read_.partialLine != 0) {
      Add(&count_, read_.partialLine,
          "triangle " + std::to_string(kept) + " is cut short by the end of the file",
          "the game drops it", "give it three corner lines and a texture line, or delete it");
    }
  }
  if (read_.trailingBlocks > 0) {
    const long long total = static_cast<long long>(read_.declared) + read_.trailingBlocks;
    Add(&count_, read_.trailingLine,
        "NUMPOLLIES (line " + std::to_string(read_.headerLine) + ") declares " +
            std::to_string(read_.declared) + " triangles, and " +
            std::to_string(read_.trailingBlocks) +
            (read_.trailingBlocks == 1 ? " more follows" : " more follow") + " from here",
        "the game ignores this line and everything after it",
        "write NUMPOLLIES " + std::to_string(total));
  }
}

void Checker::CheckLongLines() {
  for (const LongLine& l : read_.longLines) {
    Add(&longLines_, l.line, "line is " + std::to_string(l.length) + " characters long",
        "the game reads " + std::to_string(l.limit) +
            " characters at a time and takes the rest as a line of its own",
        "shorten it to " + std::to_string(l.limit) + " characters or fewer");
  }
}

void Checker::EndOff(size_t last) {
  off_ = false;
  if (cause_ < 0 || last < offFrom_) return;
  triangles_[cause_].extra =
      offFrom_ == last ? ", and triangle " + std::to_string(offFrom_) + " is read one line off"
                       : ", and triangles " + std::to_string(offFrom_) + " to " +
                             std::to_string(last) + " are read one line off";
  cause_ = -1;
}

// A line out of place moves every later line into the wrong slot: corners
// become texture lines and texture lines corners, until a triangle is read
// whole again. Only the line that started it is reported; its finding says
// which triangles are read off.
void Checker::CheckTriangle(size_t i, const TriangleRead& t, bool nextIsTexture) {
  auto isTextureText = [](const std::string& text) { return !text.empty() && text[0] == '#'; };
  const TextureRead& texture = t.texture;
  bool cornersWhole = true;
  for (const CornerRead& corner : t.corner) {
    cornersWhole = cornersWhole && corner.line != 0 && corner.converted == 5 && corner.finite;
  }
  if (off_) {
    // Read whole again: the misreading ended with the triangle before.
    if (texture.kind == TextureLineKind::Name) EndOff(cornersWhole ? i - 1 : i);
    return;
  }

  int blockCause = -1;
  std::string tri;
  for (int c = 0; c < 3; ++c) {
    const CornerRead& corner = t.corner[c];
    if (corner.line == 0) continue;  // the end of the file; counted elsewhere
    if (corner.converted == 5 && corner.finite && !isTextureText(corner.text)) continue;
    tri = "triangle " + std::to_string(i);
    const std::string slot = "corner " + std::to_string(c + 1) + " of " + tri;
    if (isTextureText(corner.text)) {
      Add(&triangles_, corner.line,
          "texture line " + Quote(Shown(corner.text)) + " stands where " + slot + " belongs",
          "the game converts no number from it, keeps the previous corner's values and reads "
          "the lines after it one place late",
          "delete it if it is a second texture line, or add the missing corner line above it");
    } else if (corner.converted < 5) {
      const bool spaces = corner.text.find_first_not_of(" \t\r") == std::string::npos;
      Add(&triangles_, corner.line,
          spaces ? "a line of spaces stands where " + slot +
                       " belongs (only empty lines are skipped)"
                 : slot + " " + Quote(Shown(corner.text)) + " converts only " +
                       std::to_string(corner.converted) + " of its 5 numbers (x y z u v)",
          "the game keeps the previous corner line's values for the missing ones",
          spaces ? "delete the spaces" : "write all five numbers");
    } else {
      Add(&triangles_, corner.line,
          slot + " " + Quote(Shown(corner.text)) + " holds a number that is not finite",
          "the game cannot place that corner: the triangle is drawn wrongly or not at all and "
          "never stops the player",
          "write ordinary numbers (no inf, nan or values beyond about 3e38)");
      continue;
    }
    if (blockCause < 0) blockCause = static_cast<int>(triangles_.size()) - 1;
  }

  if (texture.kind == TextureLineKind::Name) return;
  tri = "triangle " + std::to_string(i);
  switch (texture.kind) {
    case TextureLineKind::Name:
      break;
    case TextureLineKind::Corner:
      if (blockCause >= 0) {
        // A stray or missing line among the corners moved this one here.
        StartOff(blockCause, i);
      } else {
        Add(&triangles_, texture.line, tri + " has no texture line",
            "the game takes this corner line as its texture line, so the triangle stays "
            "untextured",
            "add the texture line #NAME after line " + std::to_string(t.corner[2].line));
        StartOff(static_cast<int>(triangles_.size()) - 1, i + 1);
      }
      break;
    case TextureLineKind::Blank:
    case TextureLineKind::Comment:
    case TextureLineKind::Other: {
      const std::string what = texture.kind == TextureLineKind::Blank     ? "blank line"
                               : texture.kind == TextureLineKind::Comment ? "comment"
                                                                          : "line " + Quote(Shown(texture.text));
      if (nextIsTexture) {
        Add(&triangles_, texture.line, what + " between " + tri + "'s corners and its texture line",
            "the game takes it as the texture line, so " + tri +
                " stays untextured and its texture line is read as the next corner",
            texture.kind == TextureLineKind::Comment
                ? "move the comment above the triangle's first corner"
                : "delete this line");
        StartOff(static_cast<int>(triangles_.size()) - 1, i + 1);
      } else if (texture.kind == TextureLineKind::Other &&
                 texture.text[texture.text.find_first_not_of(" \t")] == '#') {
        Add(&triangles_, texture.line, "texture line of " + tri + " starts with spaces",
            "the game takes a texture line only when # is its very first character, so the "
            "triangle stays untextured",
            "remove the spaces before the #");
      } else if (texture.kind != TextureLineKind::Other) {
        Add(&triangles_, texture.line,
            std::string(texture.kind == TextureLineKind::Blank ? "blank texture line"
                                                               : "comment as texture line") +
                " of " + tri,
            "the triangle stays untextured and is drawn with the texture of the triangle "
            "drawn before it",
            "write #NAME on this line, naming a file in data/textures");
      }
      break;
    }
  }
}

void Checker::CheckName(const TriangleRead& t) {
  const TextureRead& texture = t.texture;
  if (texture.kind != TextureLineKind::Name || texture.written.size() <= kTextureNameChars) return;
  if (std::find(longNames_.begin(), longNames_.end(), texture.written) != longNames_.end()) return;
  longNames_.push_back(texture.written);
  Add(&names_, texture.line,
      "texture name " + Quote(Shown(texture.written)) + " has " +
          std::to_string(texture.written.size()) + " characters",
      "the game keeps only the first 19 and looks for " + Quote(Shown(texture.name)),
      "rename the file and this line to 19 characters or fewer");
}

// A FIFO, a device or a socket: the game reads none of them.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

std::string SpaceHint(const std::string& name) {
  if (name.empty()) return "";
  if (name.front() == ' ' || name.front() == '\t') return " (the name starts with a space)";
  if (name.back() == ' ' || name.back() == '\t') return " (the name ends with a space)";
  return "";
}

// A box of the game's as the findings quote it: its text in double quotes,
// without the line break some texts end in.
std::string Box(ImageDecoder decoder, ImageReason reason, const std::string& path = "") {
  std::string text = ImageMessageFor(decoder, reason, path.c_str()).text;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return "\"" + text + "\"";
}

void Checker::CheckTextureFiles() {
  // What the JPEG path, the registry's last try, shows for a file it cannot
  // open and for one it cannot decode.
  const std::string jpegOpenBox = Box(ImageDecoder::Jpeg, ImageReason::CannotOpen);
  const std::string jpegBox = Box(ImageDecoder::Jpeg, ImageReason::JpegUndecodable);
  TextureNode* node = g_textureHead;
  for (size_t p = 0; p < registry_.size(); ++p, node = node != nullptr ? node->next : nullptr) {
    const std::string& name = registry_[p];
    const int line = read_.registryLine[p];
    const bool loaded = node != nullptr && node->glTexture != 0;
    const char kWhite[] = "and draws its triangles plain white";
    if (name.empty()) {
      Add(&files_, line, "texture line '#' names no file",
          "the game shows " + jpegOpenBox + " " + kWhite,
          "write the file's name right after the #");
      continue;
    }
    if (!TextureNameStaysInFolder(name.c_str())) {
      Add(&files_, line, "texture " + Quote(Shown(name)) + " reaches outside data/textures",
          "the game opens nothing for it, shows " + jpegOpenBox + " " + kWhite,
          "put the file in data/textures or a folder inside it and name it from there");
      continue;
    }
    const TextureFile file = FindTextureFile(name);
    if (file.state == TextureFileState::Missing || file.state == TextureFileState::Folder) {
      Add(&files_, line,
          "texture " + Quote(Shown(name)) +
              (file.state == TextureFileState::Folder ? " is a folder in data/textures"
                                                      : " is missing from data/textures") +
              SpaceHint(name),
          "the game shows " + jpegOpenBox + " " + kWhite,
          "put the file in data/textures or correct the name");
      continue;
    }
    const std::string onDisk = file.path.substr(std::strlen("data/textures/"));
    if (file.state == TextureFileState::CaseDiffers) {
      Add(&files_, line,
          "texture " + Quote(Shown(name)) + " is found as " + Quote(onDisk) +
              ", whose name differs in letter case",
          "the game finds it on Windows and on Linux, but other tools and systems may not",
          "write it as the file is named, #" + onDisk);
    }
    TextureJudgement judgement;
    if (!JudgeTextureFile(file.path, &judgement)) {
      const int error = errno;
      Add(&files_, line,
          "texture " + Quote(onDisk) + " cannot be read: " +
              (error == EACCES && IsSpecialFile(file.path) ? "it is not a regular file"
                                                           : std::strerror(error)),
          "the game shows " + jpegOpenBox + " " + kWhite,
          "make the file readable");
      continue;
    }
    const std::string convert = "in data/textures, ImageMagick: convert " + onDisk + " BMP3:" + onDisk;
    if (judgement.kind == TextureKind::Bmp) continue;
    if (judgement.kind == TextureKind::Jpeg && loaded) {
      Add(&files_, line, "texture " + Quote(onDisk) + " is a JPEG",
          "the game shows " + Box(ImageDecoder::Bmp, ImageReason::BmpUnknownHeader) +
              " each time it loads the world, then loads it as a JPEG",
          "save it as a 24-bit BMP under the same name to load it without the message (" + convert + ")");
      continue;
    }
    // A JPEG reaches here only when the BMP decoder has refused its header.
    std::string box = Box(ImageDecoder::Bmp, judgement.kind == TextureKind::Jpeg
                                                 ? ImageReason::BmpUnknownHeader
                                                 : judgement.reason);
    if (judgement.what == "an empty file") {
      box = Box(ImageDecoder::Bmp, ImageReason::CannotOpen, "data/textures/" + name);
    }
    const std::string what = judgement.kind == TextureKind::Jpeg
                                 ? "a JPEG that the game cannot decode"
                                 : judgement.what + ", which the game cannot use";
    Add(&files_, line, "texture " + Quote(onDisk) + " is " + what,
        "the game shows " + box + " and " + jpegBox + " " + kWhite,
        "save it as a 24-bit Windows BMP with the 40-byte header (" + convert + ")");
  }
}

void Checker::CheckFinish() {
  if (g_game->finishTexture < static_cast<int32_t>(registry_.size())) return;
  for (size_t p = 0; p < registry_.size(); ++p) {
    if (vl::names::SameIgnoringCase(registry_[p], kFinishName)) {
      Add(&files_, read_.registryLine[p], "texture " + Quote(Shown(registry_[p])) + " is not the finish",
          "the game takes only FINISH.BMP, in capitals, as the finish, so the run cannot be won",
          "write #FINISH.BMP");
      return;
    }
  }
  Add(&files_, read_.headerLine, "no triangle wears FINISH.BMP", "the run cannot be won",
      "give the finish tile the texture line #FINISH.BMP");
}

// The game's first frames with no key held: the collision pass and gravity,
// until something carries the player or it has fallen below everything.
void Checker::CheckStart() {
  HoldScriptKeys(RestingLine());
  // With no key held the player only falls, straight down, so no triangle
  // whose x,z box plainly misses the start can ever touch it: the fall is
  // played against the others alone, which the game's own pass then judges.
  std::vector<Triangle> under = TrianglesNear(g_triangles, g_triangleCount, g_posX, g_posZ, 0);
  float lowest = 0.0f;
  for (const Triangle& t : under) {
    for (const Vertex& v : t.vertex) {
      if (std::isfinite(v.y)) lowest = std::min(lowest, v.y);
    }
  }
  Triangle* const store = g_triangles;
  const int32_t stored = g_triangleCount;
  g_triangles = under.data();
  g_triangleCount = static_cast<int32_t>(under.size());
  // A hundred thousand frames of free fall are thousands of units; the fall
  // ends sooner once the player is below every triangle it could meet.
  const int kMaxFrames = 100000;
  bool carried = false;
  int frames = 0;
  for (; frames < kMaxFrames; ++frames) {
    g_game->CheckCollisions();
    g_game->ApplyGravity();
    if (g_onGround == 1) {
      carried = true;
      break;
    }
    if (!(g_posY >= lowest - 1.0f)) break;
  }
  g_triangles = store;
  g_triangleCount = stored;
  if (!carried) {
    Add(&files_, read_.headerLine, "nothing under the start (0, 0, 0) carries the player",
        "it falls forever as soon as the game starts",
        "put a floor under the start, at y 0 and reaching at least 0.12 from it along x and z");
    return;
  }
  if (g_finished != 1) return;
  for (size_t i = 0; i < textureLines_.size() && i < static_cast<size_t>(g_triangleCount); ++i) {
    if (g_triangles[i].texture != g_game->finishTexture) continue;
    const Contact contact = ProbeTriangle(g_triangles[i], g_posX, g_posY, g_posZ);
    if (!contact.carried) continue;
    Add(&files_, textureLines_[i],
        "triangle " + std::to_string(i) + " wears FINISH.BMP and " +
            (frames == 0 ? "carries the player at the start (0, 0, 0)"
                         : "is where the player lands from the start"),
        "the run ends in its first frame", "move the finish away from the start");
    return;
  }
}

}  // namespace

int RunCheckCommand(int argc, char** argv) {
  std::vector<const char*> positional;
  const int parsed = ParseCommandWords(argc, argv, "check", 1, &positional);
  if (parsed >= 0) return parsed;
  const std::string dir = positional[0];
  const std::string worldPath = dir + "/data/world.txt";
  // Opened once beforehand only to say plainly why a world cannot be read;
  // the game's own load reads it.
  FILE* probe = OpenGameFile(worldPath.c_str(), "rb");
  if (probe == nullptr) {
    std::fprintf(stderr, "vellamor-tool check: cannot read %s: %s\n", worldPath.c_str(),
                 std::strerror(errno));
    return 2;
  }
  std::fclose(probe);

  Progress progress("check");
  WorldLines read;
  Checker checker(read);
  read.onTriangle = [&checker](size_t i, const TriangleRead& t, bool nextIsTexture) {
    checker.Take(i, t, nextIsTexture);
  };
  const int loaded = LoadToolWorld(dir, g_defaultWidth, g_defaultHeight, &progress, &read);
  progress.Clear();
  // The load has said why it never read the file; the file is not at fault.
  if (read.header == HeaderState::NotRead) return 2;
  if (read.header != HeaderState::Ok) {
    const char* problem = read.header == HeaderState::Missing
                              ? "the first line that is not empty or a comment is not the NUMPOLLIES header"
                          : read.header == HeaderState::NoNumber
                              ? "the NUMPOLLIES header has no number"
                              : "NUMPOLLIES declares a negative number of triangles";
    std::printf("world.txt:%d: %s: the game loads no triangles and shows why in a message; "
                "start the file with NUMPOLLIES and the number of triangles\n",
                read.headerLine > 0 ? read.headerLine : 1, problem);
    return 2;
  }
  if (loaded != 0) return 2;

  checker.EndTriangles();
  checker.TakeRegistry();
  checker.CheckCount();
  checker.CheckLongLines();
  progress.Step("judging the textures");
  checker.CheckTextureFiles();
  checker.CheckFinish();
  progress.Step("letting the player fall from the start");
  checker.CheckStart();
  progress.Clear();
  const size_t found = checker.Print();
  if (std::fflush(stdout) != 0) return 2;
  return found > 0 ? 1 : 0;
}
