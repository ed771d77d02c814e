// The one game object and the global state beside it. Every operation of the
// game is a member of MazeGame or a free function declared here; each is
// implemented in the folder of its subsystem.
#ifndef VELLAMOR_APP_MAZE_GAME_H
#define VELLAMOR_APP_MAZE_GAME_H

#include <cstdint>
#include <cstdio>

#include "win32_api.h"
#include "world/image_types.h"
#include "world/texture_node.h"
#include "world/world_types.h"

class MazeGame {
 public:
  MazeGame(float timeScale, int width, int height, int colorBits);
  virtual ~MazeGame();

  // Game window (app/)
  int OpenWindow(const char* title);
  int CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreen);
  void DestroyGameWindow();

  // World file (world/)
  int ReadDataLine(FILE* file, char* line);
  void LoadWorld();
  // The bytes of a world file held in memory, loaded as LoadWorld loads
  // data/world.txt except that textures are registered by name alone: no
  // picture is read and no GL call made, for walking a world undrawn.
  void LoadWorldForWalking(const char* bytes, size_t size);
  int FindFinishTexture();

  // Texture registry (world/)
  RgbImage* LoadBitmapImage(const char* path);
  void ResetTextureList();
  int LoadTexture(const char* name);

  // Frame step, collision and gravity (player/)
  int FrameStep();
  int CheckCollisions();
  void ApplyGravity();
  double MaxValue(const double* values, int count);
  double MinValue(const double* values, int count);

  // Scene and text (render/)
  void ResizeScene(int width, int height);
  int InitScene();
  int DrawScene();
  void BuildFont();
  void PrintText(const char* format, ...);
  void DrawRateOverlay();

  const char* title;      // window title; the caller's text, not a copy
  int32_t speed;          // forward speed in whole steps, negative backwards
  int32_t verticalSpeed;  // 1/10000 world unit per frame, positive is down
  int32_t maxSpeed;       // limit of |speed|
  bool fullscreen;        // the window is (to be) full screen
  float timeScale;        // divisor of the per-frame turn and walk steps
  int32_t width;          // client width, pixels
  int32_t height;         // client height, pixels
  int32_t colorBits;      // bits per pixel of the full-screen mode and pixel format
  int32_t finishTexture;  // registry position of "FINISH.BMP"
  uint32_t fontBase;      // first of the font's 96 display lists
  float textAngle;        // radians; places the overlay text, never changed
  bool rateKeyLatch;      // F has toggled the overlay during this press
};

// Start-up defaults
extern int32_t g_defaultTimeScale;
extern int32_t g_defaultWidth;
extern int32_t g_defaultHeight;
extern int32_t g_defaultColorBits;
extern int32_t g_gravity;

// Window, input and platform state
extern MazeGame* g_game;
extern bool g_active;
extern bool g_keys[256];
extern bool g_keyUnseen[256];      // pressed since the last frame ended
extern bool g_keyReleaseDue[256];  // let go before a frame saw it: up after the next
extern HINSTANCE g_hInstance;
extern HWND g_hWnd;
extern HDC g_hDC;
extern HGLRC g_hRC;

// Player state
extern float g_posX;       // world units
extern float g_posY;       // world units, the level of the feet
extern float g_posZ;       // world units
extern float g_heading;    // degrees, unbounded; larger faces further left
extern float g_pitch;      // degrees; larger looks further down
extern float g_bobAngle;   // degrees, 0..359
extern float g_bobOffset;  // world units added to the eye height
extern int32_t g_onGround;
extern int32_t g_bounce;
extern int32_t g_finished;

// World data
extern Triangle* g_triangles;
extern int32_t g_triangleCount;
extern TextureNode* g_textureHead;
extern TextureNode* g_textureCursor;

// Frame-rate displays
extern int32_t g_fps;           // frames per second from the six-frame measurement
extern int32_t g_rateFrames;    // frames since the last measurement
extern int32_t g_rateOverlay;   // 0 or 1
extern float g_titleFrames;     // frames since the last title update
extern uint32_t g_titleLastTime; // tick count (ms) of the last title update
extern char g_titleText[32];

// Puts every global above, except the start-up defaults, back to its start
// value; does not delete g_game.
void SetGlobalsToStartValues();

// Everything a frame may change, as a value: the game object and the globals
// above except the start-up defaults, the window handles and the world data,
// which frames leave alone. Taken and put back to try frames one way, then
// another, from one moment of a game.
struct GameMoment {
  MazeGame game;
  bool active = false;
  bool keys[256] = {};
  bool keyUnseen[256] = {};
  bool keyReleaseDue[256] = {};
  float posX = 0, posY = 0, posZ = 0, heading = 0, pitch = 0, bobAngle = 0, bobOffset = 0;
  int32_t onGround = 0, bounce = 0, finished = 0;
  int32_t fps = 0, rateFrames = 0, rateOverlay = 0;
  float titleFrames = 0;
  uint32_t titleLastTime = 0;  // tick count (ms)
  char titleText[32] = {};
};
// Both need g_game.
GameMoment SaveGameMoment();
void RestoreGameMoment(const GameMoment& moment);

// Free functions beside the class
LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void FrameSawKeys();  // at the end of each frame: the keys it read were seen
void MouseLook();
POINT CursorHome();  // screen pixels mouse look measures from
void UpdateTitleRate();

#endif  // VELLAMOR_APP_MAZE_GAME_H
