// Route scripts: frames of Up to cover each stretch, frames of nothing to
// coast to a stop, and turns of one degree a frame.
#include "tools/maze/maze_route.h"

#include <algorithm>
#include <cmath>

namespace maze {
namespace {

// What the motion code does with the Up arrow held from a standstill on the
// flat: speed grows by one step per frame to 10, each step 0.08 / 25 units,
// and coasts down the same way once released, so n frames of Up (n >= 10)
// followed by 10 free frames cover 0.032 n units.
const double kUnitsPerUpFrame = 0.032;
// The first walk starts with the feet exactly on the floor, which touches
// the knee band: that frame walks back 2 steps and the next one stands.
const double kFirstWalkLoss = 0.0704;
const int kCoastFrames = 10;
// Walking at full speed off a step of 0.075: the player falls for some 15
// frames, and in the air the walk key gives no speed while friction takes
// it, so the stretch comes up this much short.
const double kStepDownLoss = 0.4096;
// The last stretch ends on the finish tile, well before this many frames.
const long kLastStretchFrames = 1500;

// Heading in degrees for walking towards (dc, dr): north is 0 and a larger
// heading faces further left.
int HeadingFor(int dc, int dr) {
  if (dr < 0) return 0;
  if (dc < 0) return 90;
  if (dr > 0) return 180;
  return -90;
}

}  // namespace

std::string RouteScript(const std::vector<Cell>& path, double cellSize, const std::string& header,
                        const std::vector<bool>& stepsDown) {
  std::string out = header;
  int heading = 0;
  double x = 0, z = 0;  // where the player should be
  bool first = true;
  size_t i = 0;
  while (i + 1 < path.size()) {
    const int dc = path[i + 1].c - path[i].c, dr = path[i + 1].r - path[i].r;
    size_t j = i + 1;
    while (j + 1 < path.size() && path[j + 1].c - path[j].c == dc && path[j + 1].r - path[j].r == dr) ++j;
    const int target = HeadingFor(dc, dr);
    int turn = ((target - heading) % 360 + 540) % 360 - 180;
    if (turn == -180) turn = 180;
    if (turn > 0) out += std::to_string(turn) + " LEFT 0 0\n";
    if (turn < 0) out += std::to_string(-turn) + " RIGHT 0 0\n";
    heading = target;
    const std::string where = "(" + std::to_string(path[j].c) + "," + std::to_string(path[j].r) + ")";
    const double distance = ((path[j].c - path[0].c) * cellSize - x) * dc +
                            ((path[j].r - path[0].r) * cellSize - z) * dr;
    double loss = first ? kFirstWalkLoss : 0;
    for (size_t k = i + 1; k <= j && k < stepsDown.size(); ++k) loss += stepsDown[k] ? kStepDownLoss : 0;
    const long frames = std::lround((distance + loss) / kUnitsPerUpFrame);
    if (j + 1 == path.size()) {
      out += "# on to the finish " + where + "\n" +
             std::to_string(std::max(kLastStretchFrames, 2 * frames)) + " UP 0 0\n";
      break;
    }
    const double walked = frames * kUnitsPerUpFrame - loss;
    x += dc * walked;
    z += dr * walked;
    first = false;
    out += "# to " + where + "\n" + std::to_string(frames) + " UP 0 0\n" +
           std::to_string(kCoastFrames) + " - 0 0\n";
    i = j;
  }
  return out;
}

}  // namespace maze
