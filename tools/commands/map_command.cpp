// vellamor-tool map: the world seen from above as a PNG, with floors shaded
// by height, walls dark, the finish and the start marked, and optionally the
// path a replay script walks through the game's own motion code.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "tools/map/map_canvas.h"
#include "tools/map/map_plan.h"
#include "tools/reading/png_file.h"
#include "tools/commands/progress.h"
#include "tools/reading/replay_script.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"

namespace {

// Draws a loaded world from above and reports where the start and route fall in the picture. The
// loader fills the game's globals, each triangle is classified, and a replay, if given, moves the
// player while its positions are collected. The extent of triangles, start and route then fixes
// one MapFrame, which the drawing steps share to turn world x and z into pixels. Painting runs
// from floors through finish, walls and route to the start marker and scale bar, so later layers
// cover earlier ones.
const Rgb kBackground = {250, 250, 247};
const Rgb kLowFloor = {96, 150, 196};
const Rgb kHighFloor = {236, 214, 150};
const Rgb kWall = {34, 34, 40};
const Rgb kFinish = {214, 38, 38};
const Rgb kStart = {24, 84, 226};
const Rgb kRoute = {245, 128, 0};
const Rgb kInk = {40, 40, 40};

const int kMargin = 16;
// The strip that holds the scale bar: the bar's height in the picture is worked out from this
// value, so the two move together.
const int kFooter = 28;
const int kMaxPlanPixels = 960;
const double kMaxScale = 64;  // pixels per world unit

struct Point {
  double x, z;
};

// Blends each channel from a at t = 0 to b at t = 1, rounding to the nearest whole value. t must
// stay within 0 to 1, or the result may not fit a byte. Halfway from 96 to 236 gives 166.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto channel = [t](unsigned char p, unsigned char q) {
    return static_cast<unsigned char>(std::lround(p + (q - p) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Visits the pixels whose centres lie inside the triangle's top view, with
// the triangle's height there.
template <typename Visit>
void ForEachCoveredPixel(const MapFrame& frame, const Triangle& t, Visit visit) {
  const Vertex& a = t.vertex[0];
  const Vertex& b = t.vertex[1];
  const Vertex& c = t.vertex[2];
  // Twice the signed area seen from above. An upright triangle comes out near zero and is dropped
  // here, which also keeps the divisions below from dividing by zero.
  const double area = (double(b.x) - a.x) * (double(c.z) - a.z) - (double(c.x) - a.x) * (double(b.z) - a.z);
  if (std::fabs(area) < 1e-12) return;
  const int c0 = frame.Column(std::min({a.x, b.x, c.x}));
  const int c1 = frame.Column(std::max({a.x, b.x, c.x}));
  const int r0 = frame.Row(std::min({a.z, b.z, c.z}));
  const int r1 = frame.Row(std::max({a.z, b.z, c.z}));
  for (int row = std::max(r0, 0); row <= std::min(r1, frame.height - 1); ++row) {
    const double z = frame.minZ + (row - frame.top + 0.5) / frame.scale;
    for (int col = std::max(c0, 0); col <= std::min(c1, frame.width - 1); ++col) {
      // The half moves the sample to the pixel's centre: at scale 64, the column equal to
      // frame.left samples minX + 1/128.
      const double x = frame.minX + (col - frame.left + 0.5) / frame.scale;
      // Barycentric weights: wa is 1 at vertex a and 0 on the edge opposite it. Dividing by the
      // signed area makes them positive inside for either winding.
      const double wa = ((double(b.x) - x) * (double(c.z) - z) - (double(c.x) - x) * (double(b.z) - z)) / area;
      const double wb = ((double(c.x) - x) * (double(a.z) - z) - (double(a.x) - x) * (double(c.z) - z)) / area;
      const double wc = 1 - wa - wb;
      // A little tolerance, so that rounding does not leave gaps along an edge shared by two
      // triangles. Such a pixel may be visited twice, which the callers' maximum and plain
      // overwrite both allow.
      const double slack = -1e-9;
      if (wa < slack || wb < slack || wc < slack) continue;
      visit(col, row, wa * a.y + wb * b.y + wc * c.y);
    }
  }
}

// A wall's box, at least two pixels across so that upright walls show.
void DrawWallBox(Canvas& canvas, const MapFrame& frame, const Triangle& t) {
  double minX = t.vertex[0].x, maxX = minX, minZ = t.vertex[0].z, maxZ = minZ;
  for (const Vertex& v : t.vertex) {
    minX = std::min(minX, double(v.x));
    maxX = std::max(maxX, double(v.x));
    minZ = std::min(minZ, double(v.z));
    maxZ = std::max(maxZ, double(v.z));
  }
  auto span = [&](double lo, double hi, double origin, int offset, int* first, int* last) {
    // Thin spans are centred on their middle. With origin 0, offset 16 and scale 10, a wall lying
    // flat at 1.0 has its middle at 26 and gets first 25 and last 26.
    if ((hi - lo) * frame.scale < 2) {
      const int middle = offset + static_cast<int>(std::lround(((lo + hi) / 2 - origin) * frame.scale));
      *first = middle - 1;
      *last = middle;
    } else {
      *first = offset + static_cast<int>(std::floor((lo - origin) * frame.scale));
      *last = offset + static_cast<int>(std::floor((hi - origin) * frame.scale));
    }
  };
  int c0, c1, r0, r1;
  span(minX, maxX, frame.minX, frame.left, &c0, &c1);
  span(minZ, maxZ, frame.minZ, frame.top, &r0, &r1);
  canvas.FillRect(c0, r0, c1, r1, kWall);
}

// %g drops trailing zeros, giving "5 units" or "0.5 units"; only exactly 1 takes the singular.
std::string UnitsLabel(double units) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", units);
  return std::string(text) + (units == 1 ? " unit" : " units");
}

// Guards DrawWallBox, whose casts to int have no defined result for an infinite or NaN coordinate.
bool FiniteTriangle(const Triangle& t) {
  for (const Vertex& v : t.vertex) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  return true;
}

}  // namespace

int RunMapCommand(int argc, char** argv) {
  const char* routePath = nullptr;
  std::vector<const char*> positional;
  const int parsed = ParseToolArgs(argc, argv, ToolUsage("map"),
                                   {{"--route", true, [&](const char* value) {
                                       routePath = value;
                                       return true;
                                     }}},
                                   &positional);
  if (parsed >= 0) return parsed;
  std::string outPath;
  std::vector<ScriptLine> lines;
  // Comes before the world is loaded, so a failure here ends the command without that work.
  if (!PreparePicture("map", ToolUsage("map"), positional, routePath, &outPath, &lines)) return 2;
  Progress progress("map");
  if (LoadToolWorld(positional[0], g_defaultWidth, g_defaultHeight, &progress, nullptr) != 0) return 2;

  const std::vector<Surface> surfaces = ClassifySurfaces(g_triangles, g_triangleCount, &progress);
  // Start and heading are copied now because the replay below moves the player through these same
  // globals.
  const Point start{g_posX, g_posZ};
  const double startHeading = g_heading;
  std::vector<Point> route;
  long frames = 0;
  if (routePath != nullptr) {
    // The start goes in first, so with --route the list is never empty and back() is valid even if
    // no frame is played.
    route.push_back(start);
    frames = PlayReplayScript(lines, [&route, &progress](long frame) {
      progress.Step("walking the route", frame);
      route.push_back({g_posX, g_posZ});
    });
  }

  // Seeding the extent with the start keeps it inside the map and gives finite bounds to a world
  // whose triangles are all skipped, provided the start is finite.
  double minX = start.x, maxX = start.x, minZ = start.z, maxZ = start.z;
  // Reversed infinities let the first floor vertex replace both. With no floor the range below
  // stays negative, and no pixel is shaded either.
  double lowFloor = std::numeric_limits<double>::infinity();
  double highFloor = -lowFloor;
  for (int i = 0; i < g_triangleCount; ++i) {
    if (surfaces[i] == Surface::Skip) continue;
    for (const Vertex& v : g_triangles[i].vertex) {
      minX = std::min(minX, double(v.x));
      maxX = std::max(maxX, double(v.x));
      minZ = std::min(minZ, double(v.z));
      maxZ = std::max(maxZ, double(v.z));
      if (surfaces[i] == Surface::Floor) {
        lowFloor = std::min(lowFloor, double(v.y));
        highFloor = std::max(highFloor, double(v.y));
      }
    }
  }
  for (const Point& p : route) {
    // One non-finite position would spoil the extent, and with it the scale of the whole map.
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  const MapFrame frame = FitMap(minX, maxX, minZ, maxZ, kMaxPlanPixels, kMaxScale, kMargin, kFooter);
  Canvas canvas(frame.width, frame.height, kBackground);

  progress.Step("drawing");
  // Floors: the highest surface at each pixel decides its shade.
  std::vector<double> top(size_t(frame.width) * frame.height, -std::numeric_limits<double>::infinity());
  for (int i = 0; i < g_triangleCount; ++i) {
    if (surfaces[i] != Surface::Floor) continue;
    ForEachCoveredPixel(frame, g_triangles[i], [&](int col, int row, double y) {
      // Keeping the maximum makes the result independent of triangle order. Minus infinity remains
      // where no floor covers the pixel, and the shading loop leaves the background there.
      double& here = top[size_t(row) * frame.width + col];
      here = std::max(here, y);
    });
  }
  const double range = highFloor - lowFloor;
  for (int row = 0; row < frame.height; ++row) {
    for (int col = 0; col < frame.width; ++col) {
      const double y = top[size_t(row) * frame.width + col];
      if (y == -std::numeric_limits<double>::infinity()) continue;
      // With floors from 0 to 4, a height of 1 gives t = 0.25 and the colour 131, 166, 185. A flat
      // world has range 0 and takes the low colour throughout.
      canvas.Set(col, row, Mix(kLowFloor, kHighFloor, range > 0 ? (y - lowFloor) / range : 0));
    }
  }
  for (int i = 0; i < g_triangleCount; ++i) {
    if (surfaces[i] == Surface::Skip || g_triangles[i].texture != g_game->finishTexture) continue;
    // Painted after the shading so that it is not covered by it. Upright finish triangles have no
    // area from above and leave no mark here.
    ForEachCoveredPixel(frame, g_triangles[i], [&](int col, int row, double) { canvas.Set(col, row, kFinish); });
  }
  for (int i = 0; i < g_triangleCount; ++i) {
    if (surfaces[i] == Surface::Wall && FiniteTriangle(g_triangles[i])) DrawWallBox(canvas, frame, g_triangles[i]);
  }

  // These keep fractions of a pixel for the drawing calls. Rows grow with z, which puts north, the
  // -z side, at the top.
  auto px = [&frame](double x) { return frame.left + (x - frame.minX) * frame.scale; };
  auto pz = [&frame](double z) { return frame.top + (z - frame.minZ) * frame.scale; };
  if (!route.empty()) {
    for (size_t i = 1; i < route.size(); ++i) {
      canvas.Line(px(route[i - 1].x), pz(route[i - 1].z), px(route[i].x), pz(route[i].z), 2, kRoute);
    }
    canvas.Ring(px(route.back().x), pz(route.back().z), 6, 2.5, kRoute);
  }

  // The start, with an arrow along the facing: forward is (-sin h, -cos h).
  const double h = startHeading * 0.017453292;
  const double sx = px(start.x), sz = pz(start.z);
  const double ax = sx - std::sin(h) * 18, az = sz - std::cos(h) * 18;
  canvas.Line(sx, sz, ax, az, 3, kStart);
  const double back = 7, wing = 0.5;
  // Each barb runs 7 pixels back from the tip, turned half a radian to one side of the shaft.
  canvas.Line(ax, az, ax + std::sin(h - wing) * back, az + std::cos(h - wing) * back, 3, kStart);
  canvas.Line(ax, az, ax + std::sin(h + wing) * back, az + std::cos(h + wing) * back, 3, kStart);
  canvas.Disc(sx, sz, 5, kStart);

  // Scale bar along the bottom, its length in whole units.
  const double units = ScaleBarUnits(frame.scale, std::max(40.0, std::min(200.0, frame.width / 2.0)));
  const int barY = frame.height - kFooter / 2 - 2;
  // Rounded to a whole pixel: 5 units at scale 30.5 make 152.5, so the bar ends 153 pixels from
  // frame.left.
  const int barEnd = frame.left + static_cast<int>(std::lround(units * frame.scale));
  canvas.FillRect(frame.left, barY, barEnd, barY + 2, kInk);
  canvas.FillRect(frame.left, barY - 4, frame.left + 1, barY + 6, kInk);
  canvas.FillRect(barEnd - 1, barY - 4, barEnd, barY + 6, kInk);
  canvas.Text(barEnd + 8, barY - 4, UnitsLabel(units), 2, kInk);

  progress.Step("writing the picture");
  const bool written = WritePng(outPath, canvas.width(), canvas.height(), canvas.data());
  // The progress display is cleared before either the error or the summary is printed.
  progress.Clear();
  if (!written) {
    std::fprintf(stderr, "vellamor-tool map: cannot write %s\n", positional[1]);
    return 2;
  }
  std::printf("map %dx%d pixels, %.9g pixels per unit, north (-z) up, east (+x) right\n",
              frame.width, frame.height, frame.scale);
  std::printf("start %.9g %.9g at pixel %d %d\n", start.x, start.z, frame.Column(start.x),
              frame.Row(start.z));
  // Non-empty only when --route was given, since the start is pushed in that case alone.
  if (!route.empty()) {
    const Point& end = route.back();
    std::printf("route %ld frames, ends %.9g %.9g at pixel %d %d, %s\n", frames, end.x, end.z,
                frame.Column(end.x), frame.Row(end.z), g_finished == 1 ? "on the finish" : "stopped");
  }
  return FinishStandardOutput("map");
}
