// Route scripts, found by walking the world with the game's own frames: turns
// held until the heading is right, and for each stretch the frames of Up
// whose coast stops the player nearest the stretch's last cell centre.
#include "tools/maze/maze_route.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/maze_game.h"
#include "tools/reading/world_walk.h"

namespace maze {
namespace {

// Ties. Each frame moves the player a whole number of steps of 0.08 / 25
// units, so every stop lies a whole number of steps from the start, and two
// stops equally far from a point have twice that point a whole number of
// steps from the start. The centre of a cell 1 unit wide, or of any width
// with one decimal (a multiple of a quarter step), can be such a point, and
// which stop is nearer would be left to rounding, which differs between
// systems. Measured from an eighth of a step beyond the centre instead, no
// two stops are ever equally near; stops unequally near the centre differ in
// nearness by half a step or more, which the eighth changes by a quarter at
// most, so the nearer is still taken, and of two equally near, the farther.
const double kTieBreak = 0.0004;  // world units
// The last stretch ends on the finish tile, where the replay stops: it holds
// Up for twice the frames that would stop it on the tile's centre, and at
// least this many.
const long kLastStretchFrames = 1500;
// Frames of Up in which a walk that gets no further along its stretch is
// taken for turned back for good (by a riser or a wall): it stops trying and
// takes the nearest stop found.
const long kStuckFrames = 1000;
// Every this many frames of Up a moment of the walk is kept; a try starts
// from the last one before its count. Long stretches (large cells) take
// hundreds of thousands of frames, too many to keep a moment for each.
const long kMomentEvery = 8;
// Frames of nothing after which a coast that has not stopped (pushed to and
// fro against a wall) is cut.
const long kMaxCoastFrames = 1000;

// Heading in degrees for walking towards (dc, dr): north is 0 and a larger
// heading faces further left.
int HeadingFor(int dc, int dr) {
  if (dr < 0) return 0;
  if (dc < 0) return 90;
  if (dr > 0) return 180;
  return -90;
}

ScriptLine Holding(const char* key) {
  ScriptLine line = RestingLine();
  for (int k = 0; k < kScriptKeyCount; ++k) line.held[k] = std::string(key) == kScriptKeys[k].name;
  return line;
}

// Degrees between the player's heading and `target`, 0 to 180.
double DegreesOff(int target) { return std::fabs(std::remainder(double(g_heading) - target, 360.0)); }

// Turns on the spot to `target`: of Left and Right the key whose first frame
// brings the heading nearer (Left when both do alike, as on a half turn),
// held while each frame brings it nearer. The turn's script line, if any.
std::string Turn(WorldWalk& walk, int target) {
  const double off = DegreesOff(target);
  if (off == 0) return "";
  const GameMoment before = SaveGameMoment();
  const char* keys[] = {"LEFT", "RIGHT"};
  double after[2];
  for (int k = 0; k < 2; ++k) {
    walk.Play(Holding(keys[k]));
    after[k] = DegreesOff(target);
    RestoreGameMoment(before);
  }
  const char* key = after[0] <= after[1] ? keys[0] : keys[1];
  const ScriptLine line = Holding(key);
  long frames = 0;
  for (double now = off; now > 0; ++frames) {
    const GameMoment last = SaveGameMoment();
    walk.Play(line);
    const double next = DegreesOff(target);
    if (!(next < now)) {
      RestoreGameMoment(last);
      break;
    }
    now = next;
  }
  return frames > 0 ? std::to_string(frames) + " " + key + " 0 0\n" : "";
}

struct Stop {
  long up = 0;     // frames of Up
  long coast = 0;  // frames of nothing after them
  double at = 0;   // where the player stopped along the stretch, world units
};

// Walks a stretch along (dc, dr) from where the player stands, to stop as
// near as it can to `aim` (along the stretch, in world units), and leaves
// the player there. More frames of Up never stop the player nearer the
// start, so the stops pass the aim at one count of frames, and the nearest
// stop is the one there or the one before: a bisection over the counts
// finds them, each try coasting from the moment its Up frames reached.
Stop WalkStretch(WorldWalk& walk, int dc, int dr, double aim) {
  auto along = [dc, dr] { return double(g_posX) * dc + double(g_posZ) * dr; };
  const ScriptLine up = Holding("UP"), rest = RestingLine();
  // Up until the walk alone passes the aim (a coast only carries the player
  // on), keeping moments[k] after k * kMomentEvery frames.
  std::vector<GameMoment> moments{SaveGameMoment()};
  long frames = 0, sinceFurthest = 0;
  double furthest = along();
  while (along() < aim && sinceFurthest < kStuckFrames) {
    walk.Play(up);
    if (++frames % kMomentEvery == 0) moments.push_back(SaveGameMoment());
    if (along() > furthest) {
      furthest = along();
      sinceFurthest = 0;
    } else {
      ++sinceFurthest;
    }
  }
  std::map<long, std::pair<Stop, GameMoment>> tried;
  auto stopAfter = [&](long n) -> const Stop& {
    auto found = tried.find(n);
    if (found != tried.end()) return found->second.first;
    RestoreGameMoment(moments[n / kMomentEvery]);
    walk.Play(up, n % kMomentEvery);
    Stop stop;
    stop.up = n;
    do {
      walk.Play(rest);
      ++stop.coast;
    } while (g_game->speed != 0 && stop.coast < kMaxCoastFrames);
    stop.at = along();
    return tried.emplace(n, std::make_pair(stop, SaveGameMoment())).first->second.first;
  };
  long low = 1, high = std::max(frames, 1L);
  while (low < high) {
    const long middle = low + (high - low) / 2;
    if (stopAfter(middle).at >= aim) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  long best = low;
  if (low > 1 && std::fabs(stopAfter(low - 1).at - aim) < std::fabs(stopAfter(low).at - aim))
    best = low - 1;
  const Stop stop = stopAfter(best);
  RestoreGameMoment(tried.at(best).second);
  return stop;
}

}  // namespace

std::string RouteScript(const std::vector<Cell>& path, double cellSize, const std::string& header,
                        const std::string& world) {
  std::string out = header;
  WorldWalk walk(world);
  size_t i = 0;
  while (i + 1 < path.size()) {
    const int dc = path[i + 1].c - path[i].c, dr = path[i + 1].r - path[i].r;
    size_t j = i + 1;
    while (j + 1 < path.size() && path[j + 1].c - path[j].c == dc && path[j + 1].r - path[j].r == dr) ++j;
    out += Turn(walk, HeadingFor(dc, dr));
    const std::string where = "(" + std::to_string(path[j].c) + "," + std::to_string(path[j].r) + ")";
    const double centre = ((path[j].c - path[0].c) * dc + (path[j].r - path[0].r) * dr) * cellSize;
    const Stop stop = WalkStretch(walk, dc, dr, centre + kTieBreak);
    if (j + 1 == path.size()) {
      out += "# on to the finish " + where + "\n" +
             std::to_string(std::max(kLastStretchFrames, 2 * stop.up)) + " UP 0 0\n";
      break;
    }
    out += "# to " + where + "\n" + std::to_string(stop.up) + " UP 0 0\n" +
           std::to_string(stop.coast) + " - 0 0\n";
    i = j;
  }
  return out;
}

}  // namespace maze
