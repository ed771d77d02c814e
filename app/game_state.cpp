// The global state of the game and the game object's constructor: every value
// starts here as the rest of the game expects to find it.
#include "app/maze_game.h"

int32_t g_defaultTimeScale = 25;
int32_t g_defaultWidth = 1024;
int32_t g_defaultHeight = 768;
int32_t g_defaultColorBits = 16;
int32_t g_gravity = 6;

MazeGame* g_game = nullptr;
bool g_active = true;
bool g_keys[256] = {};
HINSTANCE g_hInstance = nullptr;
HWND g_hWnd = nullptr;
HDC g_hDC = nullptr;
HGLRC g_hRC = nullptr;

float g_posX = 0.0f;
float g_posY = 0.0f;
float g_posZ = 0.0f;
float g_heading = 0.0f;
float g_pitch = 0.0f;
float g_bobAngle = 0.0f;
float g_bobOffset = 0.0f;
int32_t g_onGround = 0;
int32_t g_bounce = 0;
int32_t g_finished = 0;

Triangle* g_triangles = nullptr;
int32_t g_triangleCount = 0;
TextureNode* g_textureHead = nullptr;
TextureNode* g_textureCursor = nullptr;

int32_t g_fps = 0;
int32_t g_rateFrames = 0;
int32_t g_rateOverlay = 0;
float g_titleFrames = 0.0f;
uint32_t g_titleLastTime = 0;
char g_titleText[32] = "";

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
  g_bobOffset = 0.0f;
  g_bobAngle = 0.0f;
  g_pitch = 0.0f;
  speed = 0;
  maxSpeed = 10;
  verticalSpeed = 0;
  g_posY = 0.0f;
  g_finished = 0;
  g_rateOverlay = 0;
  g_fps = 0;
}

MazeGame::~MazeGame() {}
