// Drawing at 1024x768 on Mesa's software renderer, in the game's own window
// (run under Xvfb): DrawScene plus glFinish for the shipped maze and for
// generated mazes, beside a bare loop issuing the same immediate-mode calls
// for the same triangles with the textures already looked up. With
// --budget_out=FILE it also finds the largest generated maze whose frame work
// (collision pass, drawing, glFinish) fits 1/60 s, and writes it as JSON.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "bench/bench_worlds.h"
#include "core/test_controls.h"

namespace {

std::vector<Triangle> s_shipped;  // the shipped maze as the game loaded it

int32_t RegistryPosition(const char* name) {
  int32_t position = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next, ++position) {
    if (std::strcmp(node->fileName, name) == 0) return position;
  }
  return -1;
}

// A generated maze with its textures pointing at the shipped registry.
std::vector<Triangle> Maze(int count) {
  std::vector<Triangle> world = bench::MazeWorld(count, 4242u);
  int32_t positions[4];
  for (int i = 0; i < 4; ++i) positions[i] = RegistryPosition(bench::kTextureNames[i]);
  for (Triangle& t : world) {
    if (t.texture >= 0) t.texture = positions[t.texture];
  }
  return world;
}

// 0 is the shipped maze.
std::vector<Triangle>& World(int count) {
  static std::map<int, std::vector<Triangle>> worlds;
  if (count == 0) return s_shipped;
  auto found = worlds.find(count);
  if (found == worlds.end()) found = worlds.emplace(count, Maze(count)).first;
  return found->second;
}

void Use(std::vector<Triangle>& world) {
  g_triangles = world.data();
  g_triangleCount = static_cast<int32_t>(world.size());
}

// The start of the game: at the origin, facing north, no bob, no overlay.
void StartView() {
  g_posX = g_posY = g_posZ = 0.0f;
  g_heading = g_pitch = g_bobOffset = 0.0f;
  g_rateOverlay = 0;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Counters(benchmark::State& state, size_t triangles) {
  state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_DrawScene(benchmark::State& state) {
  std::vector<Triangle>& world = World(static_cast<int>(state.range(0)));
  Use(world);
  StartView();
  PumpMessages();
  for (auto _ : state) {
    g_game->DrawScene();
    glFinish();
  }
  Counters(state, world.size());
}

void BM_BareImmediate(benchmark::State& state) {
  std::vector<Triangle>& world = World(static_cast<int>(state.range(0)));
  StartView();
  PumpMessages();
  // Each triangle's GL texture name, looked up once; 0 for none.
  std::vector<GLuint> names(world.size(), 0);
  std::vector<GLuint> byPosition;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next) {
    byPosition.push_back(node->glTexture);
  }
  std::vector<bool> textured(world.size(), false);
  for (size_t i = 0; i < world.size(); ++i) {
    if (world[i].texture >= 0) {
      names[i] = byPosition[static_cast<size_t>(world[i].texture)];
      textured[i] = true;
    }
  }
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glRotatef(g_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(360.0f - g_heading, 0.0f, 1.0f, 0.0f);
    glTranslatef(-g_posX, (float)(-g_bobOffset - 0.25 - g_posY), -g_posZ);
    glColor3ub(255, 255, 255);
    for (size_t i = 0; i < world.size(); ++i) {
      if (textured[i]) glBindTexture(GL_TEXTURE_2D, names[i]);
      glBegin(GL_TRIANGLES);
      for (const Vertex& v : world[i].vertex) {
        glTexCoord2f(v.u, v.v);
        glVertex3f(v.x, v.y, v.z);
      }
      glEnd();
    }
    glFinish();
  }
  Counters(state, world.size());
}

const int kSizes[] = {0, 1000, 10000, 30000, 100000, 300000};

// Median time of one frame's own work on a maze of `count` triangles.
double FrameMilliseconds(int count) {
  std::vector<Triangle> world = Maze(count);
  Use(world);
  StartView();
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    const auto start = std::chrono::steady_clock::now();
    g_game->CheckCollisions();
    g_game->DrawScene();
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  g_triangles = nullptr;
  g_triangleCount = 0;
  return times[times.size() / 2];
}

// Doubles until a frame no longer fits, then halves the gap to within 2%.
void FindBudget(const std::string& out) {
  const double budget = 1000.0 / 60.0;
  std::vector<std::pair<int, double>> probes;
  auto probe = [&](int count) {
    const double ms = FrameMilliseconds(count);
    probes.emplace_back(count, ms);
    std::fprintf(stderr, "budget probe: %d triangles, %.2f ms\n", count, ms);
    return ms;
  };
  int low = 250, high = 500;
  if (probe(low) > budget) {
    high = low;
    low = 0;
  } else {
    while (probe(high) <= budget && high < 8000000) {
      low = high;
      high *= 2;
    }
  }
  while (low > 0 && high - low > low / 50) {
    const int middle = low + (high - low) / 2;
    if (probe(middle) <= budget) {
      low = middle;
    } else {
      high = middle;
    }
  }
  FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) return;
  std::fprintf(file, "{\"budget_ms\": %.3f, \"largest_triangles\": %d, \"probes\": [", budget, low);
  for (size_t i = 0; i < probes.size(); ++i) {
    std::fprintf(file, "%s[%d, %.3f]", i ? ", " : "", probes[i].first, probes[i].second);
  }
  std::fprintf(file, "]}\n");
  std::fclose(file);
}

bool OpenGameWindow() {
  vl::SetHeadless(false);
  vl::SetMessageBoxesToStderr(true);
  g_game = new MazeGame(25.0f, 1024, 768, 16);
  // The game loads the shipped maze and its textures from the source tree.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(VELLAMOR_SOURCE_DIR);
  const int opened = g_game->CreateGameWindow("Vellamor bench", 1024, 768, 16, false);
  std::filesystem::current_path(previous);
  if (!opened) return false;
  s_shipped.assign(g_triangles, g_triangles + g_triangleCount);
  PumpMessages();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string budgetOut;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--budget_out=", 13) == 0) {
      budgetOut = argv[i] + 13;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (!OpenGameWindow()) {
    std::fprintf(stderr, "draw_bench: the game window could not be opened (is DISPLAY set?)\n");
    return 1;
  }
  for (int size : kSizes) {
    const std::string label = size == 0 ? "shipped" : std::to_string(size);
    benchmark::RegisterBenchmark(("BM_DrawScene/" + label).c_str(), BM_DrawScene)
        ->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("BM_BareImmediate/" + label).c_str(), BM_BareImmediate)
        ->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  if (!budgetOut.empty()) FindBudget(budgetOut);
  g_game->DestroyGameWindow();
  benchmark::Shutdown();
  return 0;
}
