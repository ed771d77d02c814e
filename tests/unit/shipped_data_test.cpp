// The data the game ships with: the maze loads with every texture and keeps
// the player inside, the background loop is found where the game asks for it
// and wraps without a click, the route reaches the finish over the stair,
// and the generator still writes exactly what is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = VELLAMOR_SOURCE_DIR;
const std::string kBinary = VELLAMOR_BINARY_DIR;

bool IsJpeg(const std::string& bytes) {
  return bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8;
}

uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

// Runs a command and returns what it printed; the status goes to *status.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *status = -1;
    return out;
  }
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, got);
  *status = pclose(pipe);
  return out;
}

// Loads the committed world as the game does at window creation.
class ShippedWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    chdir_ = std::make_unique<vt::ScopedChdir>(kSource);
    g_game = new MazeGame(25.0f, 1024, 768, 16);
    ASSERT_EQ(g_game->CreateGameWindow("Vellamor", 1024, 768, 16, false), 1);
    ASSERT_TRUE(LastWorldLoadSucceeded());
  }
  void TearDown() override {
    if (g_game != nullptr) g_game->DestroyGameWindow();
    vt::ResetGameState();
    chdir_.reset();
  }

  std::unique_ptr<vt::ScopedChdir> chdir_;
};

TEST_F(ShippedWorld, EveryTextureLoadsWithoutAMessage) {
  // Every shipped texture is a BMP the decoder reads, so the maze starts
  // without a single box.
  int nodes = 0;
  for (TextureNode* node = g_textureHead; node != nullptr; node = node->next, ++nodes) {
    SCOPED_TRACE(node->fileName);
    EXPECT_NE(node->glTexture, 0u);
    EXPECT_FALSE(IsJpeg(vt::ReadFile(kSource + "/data/textures/" + node->fileName)));
  }
  EXPECT_GE(nodes, 5);
  EXPECT_TRUE(vl::MessageBoxLog().empty());

  EXPECT_GE(g_triangleCount, 200);
  EXPECT_LE(g_triangleCount, 1500);
  int finishTriangles = 0;
  for (int i = 0; i < g_triangleCount; ++i) {
    EXPECT_NE(g_triangles[i].texture, -1) << "triangle " << i;
    finishTriangles += g_triangles[i].texture == g_game->finishTexture;
  }
  EXPECT_GT(finishTriangles, 0);
}

TEST_F(ShippedWorld, StartsOnTheFloorAndWallsKeepThePlayerIn) {
  // The player's footprint is a 0.24 square tested against triangle boxes;
  // anything tall enough to be a wall blocks it. A flood fill of footprint
  // positions from the start must stay inside the maze and reach the finish.
  struct Box {
    float x0, x1, y0, y1, z0, z1;
    int texture;
  };
  std::vector<Box> boxes;
  float highestFloor = 0;
  Box world{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, -1};
  for (int i = 0; i < g_triangleCount; ++i) {
    const Vertex* v = g_triangles[i].vertex;
    Box b{std::min({v[0].x, v[1].x, v[2].x}), std::max({v[0].x, v[1].x, v[2].x}),
          std::min({v[0].y, v[1].y, v[2].y}), std::max({v[0].y, v[1].y, v[2].y}),
          std::min({v[0].z, v[1].z, v[2].z}), std::max({v[0].z, v[1].z, v[2].z}),
          g_triangles[i].texture};
    if (b.y0 == b.y1) highestFloor = std::max(highestFloor, b.y1);
    world = {std::min(world.x0, b.x0), std::max(world.x1, b.x1), 0, 0,
             std::min(world.z0, b.z0), std::max(world.z1, b.z1), -1};
    boxes.push_back(b);
  }
  // The start: a floor at y = 0 under the origin.
  bool floorAtStart = false;
  for (const Box& b : boxes) {
    floorAtStart |= b.y0 == 0 && b.y1 == 0 && b.x0 < 0 && b.x1 > 0 && b.z0 < 0 && b.z1 > 0;
  }
  EXPECT_TRUE(floorAtStart);

  std::vector<Box> walls;
  for (const Box& b : boxes) {
    if (b.y0 <= 0 && b.y1 >= highestFloor + 1.2f - 1e-4f) walls.push_back(b);
  }
  ASSERT_FALSE(walls.empty());

  const double margin = 0.12, step = 0.04, border = 0.5;
  const int nx = int((world.x1 - world.x0 + 2 * border) / step) + 1;
  const int nz = int((world.z1 - world.z0 + 2 * border) / step) + 1;
  auto px = [&](int i) { return world.x0 - border + i * step; };
  auto pz = [&](int k) { return world.z0 - border + k * step; };
  auto blocked = [&](double x, double z) {
    for (const Box& w : walls) {
      if (w.x0 - x <= margin && w.x1 - x >= -margin && w.z0 - z <= margin && w.z1 - z >= -margin)
        return true;
    }
    return false;
  };
  std::vector<char> seen(size_t(nx) * nz, 0);
  std::deque<std::pair<int, int>> queue;
  const int i0 = int(std::lround((0 - px(0)) / step)), k0 = int(std::lround((0 - pz(0)) / step));
  ASSERT_FALSE(blocked(px(i0), pz(k0)));
  seen[size_t(k0) * nx + i0] = 1;
  queue.push_back({i0, k0});
  bool escaped = false, finishReached = false;
  while (!queue.empty()) {
    const auto [i, k] = queue.front();
    queue.pop_front();
    const double x = px(i), z = pz(k);
    if (x < world.x0 || x > world.x1 || z < world.z0 || z > world.z1) escaped = true;
    for (const Box& b : boxes) {
      if (b.texture == g_game->finishTexture && b.x0 - x <= margin && b.x1 - x >= -margin &&
          b.z0 - z <= margin && b.z1 - z >= -margin)
        finishReached = true;
    }
    const int di[4] = {1, -1, 0, 0}, dk[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int ni = i + di[d], nk = k + dk[d];
      if (ni < 0 || nk < 0 || ni >= nx || nk >= nz) {
        escaped = true;
        continue;
      }
      char& mark = seen[size_t(nk) * nx + ni];
      if (mark || blocked(px(ni), pz(nk))) continue;
      mark = 1;
      queue.push_back({ni, nk});
    }
  }
  EXPECT_FALSE(escaped) << "a footprint can leave the maze";
  EXPECT_TRUE(finishReached);
}

TEST(ShippedTextures, CoverTheFormsTheGameReads) {
  struct Case {
    const char* name;
    uint32_t bitCount;
    uint32_t compression;  // 0 none, 1 RLE8, 2 RLE4
  };
  const Case cases[] = {
      {"BRICK.BMP", 24, 0}, {"STONE.BMP", 8, 1}, {"FINISH.BMP", 8, 0},
      {"GRASS.BMP", 4, 0},  {"WOOD.BMP", 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = vt::ReadFile(kSource + "/data/textures/" + c.name);
    ASSERT_GT(bytes.size(), 54u);
    ASSERT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le(bytes, 14, 4), 40u);
    EXPECT_EQ(Le(bytes, 28, 2), c.bitCount);
    EXPECT_EQ(Le(bytes, 30, 4), c.compression);
  }
}

TEST(ShippedSound, IsFoundWhereTheGameAsksAndIsAQuietPcmLoop) {
  vt::ResetGameState();
  {
    vt::ScopedChdir chdir(kSource);
    EXPECT_TRUE(sndPlaySoundA("Data/Sounds/Sottofondo.wav",
                              SND_ASYNC | SND_LOOP | SND_NOSTOP | SND_FILENAME));
    EXPECT_TRUE(vl::LastSoundRequest().playing);
    EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  }
  vt::ResetGameState();

  const std::string wav = vt::ReadFile(kSource + "/data/sounds/Sottofondo.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_LT(wav.size(), 1024u * 1024u);
  ASSERT_EQ(wav.substr(0, 4), "RIFF");
  ASSERT_EQ(wav.substr(8, 4), "WAVE");
  ASSERT_EQ(wav.substr(12, 4), "fmt ");
  EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
  const uint32_t channels = Le(wav, 22, 2), rate = Le(wav, 24, 4);
  EXPECT_EQ(Le(wav, 34, 2), 16u);
  ASSERT_EQ(wav.substr(36, 4), "data");
  const uint32_t dataBytes = Le(wav, 40, 4);
  ASSERT_EQ(size_t(dataBytes) + 44, wav.size());
  ASSERT_GT(channels * rate, 0u);
  const size_t frames = dataBytes / 2 / channels;
  const double seconds = double(frames) / rate;
  EXPECT_GE(seconds, 2.0);
  EXPECT_LE(seconds, 12.0);

  // Quiet: it plays under the game the whole time. Seamless: the step from
  // the last sample back to the first is no larger than steps inside the loop.
  std::vector<int> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(Le(wav, 44 + 2 * i, 2));
  int peak = 0, largestStep = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    peak = std::max(peak, std::abs(samples[i]));
    if (i >= channels) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - channels]));
  }
  EXPECT_LT(peak, 16384);
  EXPECT_GT(peak, 1000);
  for (size_t c = 0; c < channels; ++c) {
    EXPECT_LE(std::abs(samples[c] - samples[samples.size() - channels + c]), largestStep);
  }
}

TEST(ShippedRoute, WalksFromTheStartOverTheStairOntoTheFinish) {
  const std::string tool = kBinary + "/vellamor-tool";
  ASSERT_TRUE(fs::exists(tool)) << "build the vellamor-tool target first";
  const std::string route = kSource + "/tools/routes/finish.replay";
  // Walking only: a jump or a lift would prove nothing about the stair.
  const std::string script = vt::ReadFile(route);
  EXPECT_EQ(script.find("SPACE"), std::string::npos);
  EXPECT_EQ(script.find("F2"), std::string::npos);

  int status = 0;
  const std::string csv = RunCommand("'" + tool + "' replay '" + kSource + "' '" + route + "' 2>/dev/null", &status);
  ASSERT_EQ(status, 0);
  std::istringstream lines(csv);
  std::string line, last;
  double highest = 0;
  std::getline(lines, line);
  ASSERT_EQ(line.rfind("frame,posX,posY,posZ,", 0), 0u) << line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream row(line);
    std::string field;
    while (std::getline(row, field, ',')) fields.push_back(field);
    ASSERT_EQ(fields.size(), 13u) << line;
    highest = std::max(highest, std::atof(fields[2].c_str()));
    last = line;
  }
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.substr(last.rfind(',') + 1), "1") << "last frame: " << last;
  // The ground floor is at 0 and a walking player hovers within 0.1 of it;
  // only the climb gets the feet past the raised floor at 0.3.
  EXPECT_GT(highest, 0.3) << "the route never climbed the stair";
}

TEST(Generator, ReproducesTheCommittedFilesByteForByte) {
  const std::string generator = kBinary + "/vellamor-gen-data";
  ASSERT_TRUE(fs::exists(generator)) << "build the vellamor-gen-data target first";
  const std::string out = vt::MakeScratchDir("shipped_data_generator");
  int status = 0;
  RunCommand("'" + generator + "' '" + out + "' >/dev/null", &status);
  ASSERT_EQ(status, 0);

  // Everything committed under data/ comes from the generator, and so do
  // the route and the icon; nothing generated differs from what is committed.
  std::vector<std::string> committed{"tools/routes/finish.replay", "packaging/linux/vellamor.png"};
  for (const auto& entry : fs::recursive_directory_iterator(kSource + "/data")) {
    if (entry.is_regular_file()) committed.push_back(fs::relative(entry.path(), kSource).string());
  }
  for (const std::string& path : committed) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::exists(out + "/" + path)) << "not made by the generator";
    EXPECT_TRUE(vt::ReadFile(out + "/" + path) == vt::ReadFile(kSource + "/" + path))
        << "differs from the generator's output: run scripts/gen-data.sh";
  }
  size_t generated = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) generated += entry.is_regular_file();
  EXPECT_EQ(generated, committed.size()) << "the generator makes files that are not committed";
  fs::remove_all(out);
}

}  // namespace
