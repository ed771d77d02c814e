// The global state of the game and the game object's constructor: every value
// starts here as the rest of the game expects to find it, and a moment of it
// is taken and put back here.
#include "app/maze_game.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

namespace {

template <class T>
void Copy(T& to, const T& from) {
  to = from;
}

template <class T, size_t N>
void Copy(T (&to)[N], const T (&from)[N]) {
  std::copy(from, from + N, to);
}

// The one list of what a moment holds, each part beside its global: copied
// into a moment, or out of a const one.
template <class Moment>
void CopyMoment(Moment& m) {
  constexpr bool kInto = !std::is_const<Moment>::value;
  auto part = [](auto& kept, auto& global) {
    if constexpr (kInto) {
      Copy(kept, global);
    } else {
      Copy(global, kept);
    }
  };
  part(m.game, *g_game);
  part(m.active, g_active);
  part(m.keys, g_keys);
  part(m.keyUnseen, g_keyUnseen);
  part(m.keyReleaseDue, g_keyReleaseDue);
  part(m.posX, g_posX);
  part(m.posY, g_posY);
  part(m.posZ, g_posZ);
  part(m.heading, g_heading);
  part(m.pitch, g_pitch);
  part(m.bobAngle, g_bobAngle);
  part(m.bobOffset, g_bobOffset);
  part(m.onGround, g_onGround);
  part(m.bounce, g_bounce);
  part(m.finished, g_finished);
  part(m.fps, g_fps);
  part(m.rateFrames, g_rateFrames);
  part(m.rateOverlay, g_rateOverlay);
  part(m.titleFrames, g_titleFrames);
  part(m.titleLastTime, g_titleLastTime);
  part(m.titleText, g_titleText);
}

}  // namespace

GameMoment SaveGameMoment() {
  GameMoment m{*g_game};
  CopyMoment(m);
  return m;
}

void RestoreGameMoment(const GameMoment& moment) { CopyMoment(moment); }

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
