// The global state of the game and the game object's constructor: every value
// starts here as the rest of the game expects to find it, and a moment of it
// is taken and put back here.
#include "app/maze_game.h"

#include <cstring>

#include "world/message_owner.h"

int32_t g_defaultTimeScale = 25;
int32_t g_defaultWidth = 1024;
int32_t g_defaultHeight = 768;
int32_t g_defaultColorBits = 16;
int32_t g_gravity = 6;

// Defined without initialisers: every start value lives in
// SetGlobalsToStartValues, which runs once at process start and again
// whenever a test wants a fresh game.
MazeGame* g_game;
bool g_active;
bool g_keys[256];
bool g_keyUnseen[256];
bool g_keyReleaseDue[256];
HINSTANCE g_hInstance;
HWND g_hWnd;
HDC g_hDC;
HGLRC g_hRC;

float g_posX;
float g_posY;
float g_posZ;
float g_heading;
float g_pitch;
float g_bobAngle;
float g_bobOffset;
int32_t g_onGround;
int32_t g_bounce;
int32_t g_finished;

Triangle* g_triangles;
int32_t g_triangleCount;
TextureNode* g_textureHead;
TextureNode* g_textureCursor;

int32_t g_fps;
int32_t g_rateFrames;
int32_t g_rateOverlay;
float g_titleFrames;
uint32_t g_titleLastTime;
char g_titleText[32];

namespace {
// The globals that a new game object starts afresh as well.
void SetResetGlobalsToStartValues() {
  g_posY = 0.0f;
  g_pitch = 0.0f;
  g_bobAngle = 0.0f;
  g_bobOffset = 0.0f;
  g_finished = 0;
  g_fps = 0;
  g_rateOverlay = 0;
}
}  // namespace

void SetGlobalsToStartValues() {
  g_game = nullptr;
  // The first frames are drawn before any WM_ACTIVATE arrives.
  g_active = true;
  std::memset(g_keys, 0, sizeof(g_keys));
  std::memset(g_keyUnseen, 0, sizeof(g_keyUnseen));
  std::memset(g_keyReleaseDue, 0, sizeof(g_keyReleaseDue));
  g_hInstance = nullptr;
  g_hWnd = nullptr;
  g_hDC = nullptr;
  g_hRC = nullptr;
  SetResetGlobalsToStartValues();

  g_posX = 0.0f;
  g_posZ = 0.0f;
  g_heading = 0.0f;
  g_onGround = 0;
  g_bounce = 0;

  g_triangles = nullptr;
  g_triangleCount = 0;
  g_textureHead = nullptr;
  g_textureCursor = nullptr;

  g_rateFrames = 0;
  g_titleFrames = 0.0f;
  g_titleLastTime = 0;
  g_titleText[0] = '\0';
}

GameMoment SaveGameMoment() {
  GameMoment m{*g_game, g_active, {}, {}, {}, g_posX, g_posY, g_posZ, g_heading, g_pitch,
               g_bobAngle, g_bobOffset, g_onGround, g_bounce, g_finished, g_fps, g_rateFrames,
               g_rateOverlay, g_titleFrames, g_titleLastTime, {}};
  std::memcpy(m.keys, g_keys, sizeof(g_keys));
  std::memcpy(m.keyUnseen, g_keyUnseen, sizeof(g_keyUnseen));
  std::memcpy(m.keyReleaseDue, g_keyReleaseDue, sizeof(g_keyReleaseDue));
  std::memcpy(m.titleText, g_titleText, sizeof(g_titleText));
  return m;
}

void RestoreGameMoment(const GameMoment& m) {
  *g_game = m.game;
  g_active = m.active;
  std::memcpy(g_keys, m.keys, sizeof(g_keys));
  std::memcpy(g_keyUnseen, m.keyUnseen, sizeof(g_keyUnseen));
  std::memcpy(g_keyReleaseDue, m.keyReleaseDue, sizeof(g_keyReleaseDue));
  g_posX = m.posX;
  g_posY = m.posY;
  g_posZ = m.posZ;
  g_heading = m.heading;
  g_pitch = m.pitch;
  g_bobAngle = m.bobAngle;
  g_bobOffset = m.bobOffset;
  g_onGround = m.onGround;
  g_bounce = m.bounce;
  g_finished = m.finished;
  g_fps = m.fps;
  g_rateFrames = m.rateFrames;
  g_rateOverlay = m.rateOverlay;
  g_titleFrames = m.titleFrames;
  g_titleLastTime = m.titleLastTime;
  std::memcpy(g_titleText, m.titleText, sizeof(g_titleText));
}

namespace {
// Nothing reads these globals before main, so a dynamic initialiser is early
// enough.
[[maybe_unused]] const bool kStartValuesSet = (SetGlobalsToStartValues(), true);
// The decoders' boxes belong to the game window, whichever it is by then.
[[maybe_unused]] const bool kOwnerHandedIn = (SetMessageOwnerSource([] { return g_hWnd; }), true);
}  // namespace

MazeGame::MazeGame(float timeScale_, int width_, int height_, int colorBits_)
    : title(nullptr),
      finishTexture(0),
      fontBase(0),
      // Never changed: the overlay text keeps one place for the whole run.
      textAngle(0.0f),
      // Clear, so that F held in the very first frame toggles at once.
      rateKeyLatch(false) {
  fullscreen = true;
  timeScale = timeScale_;
  width = width_;
  height = height_;
  colorBits = colorBits_;
  speed = 0;
  maxSpeed = 10;
  verticalSpeed = 0;
  SetResetGlobalsToStartValues();
}

MazeGame::~MazeGame() {}
