// The tool host on Windows: a hidden window with a WGL context, message boxes
// printed on stderr instead of shown, and scripted keys and cursor in place of
// the real keyboard and pointer, so a replay is the same on every machine.
#include <direct.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/maze_game.h"
#include "app/pixel_format.h"
#include "tools/host/tool_host.h"

namespace {

const char kContextClass[] = "VellamorToolContext";

bool s_keyDown[256];
POINT s_cursor = {512, 384};  // where the pointer rests on a 1024x768 screen

int WINAPI PrintedMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "Error",
               text != nullptr ? text : "");
  std::fflush(stderr);
  // The answer of a box dismissed without a choice.
  return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

// Down reads as Windows reports it: the sign-extended 0x80 of the key's state.
SHORT WINAPI ScriptedKeyState(int virtKey) {
  if (virtKey < 0 || virtKey > 255 || !s_keyDown[virtKey]) return 0;
  return static_cast<SHORT>(0xFF80);
}

BOOL WINAPI ScriptedCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = s_cursor;
  return TRUE;
}

BOOL WINAPI ScriptedSetCursorPos(int x, int y) {
  s_cursor.x = x;
  s_cursor.y = y;
  return TRUE;
}

// Output is compared byte for byte with other systems: no CR before LF,
// from the first line on, usage texts and early errors included.
const bool s_binaryStreams = _setmode(_fileno(stdout), _O_BINARY) != -1 &&
                             _setmode(_fileno(stderr), _O_BINARY) != -1;

}  // namespace

// The game reaches these user32 calls through its import table, whose slots
// MinGW names __imp_NAME. Defining the slots here fills them with the tool's
// own functions, so only the tool sees scripted input: the game's code is
// unchanged, the real pointer never moves and no box ever waits for a click.
extern "C" {
decltype(&MessageBoxA) vl_imp_MessageBoxA __asm__("__imp_MessageBoxA") = PrintedMessageBox;
decltype(&GetKeyState) vl_imp_GetKeyState __asm__("__imp_GetKeyState") = ScriptedKeyState;
decltype(&GetCursorPos) vl_imp_GetCursorPos __asm__("__imp_GetCursorPos") = ScriptedCursorPos;
decltype(&SetCursorPos) vl_imp_SetCursorPos __asm__("__imp_SetCursorPos") = ScriptedSetCursorPos;
}

namespace toolhost {

void Start() {
  (void)s_binaryStreams;
  // A missing drive or a crash must not wait for someone to click a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

bool EnterFolder(const char* dir) {
  if (_chdir(dir) == 0) return true;
  std::fprintf(stderr, "vellamor-tool: cannot enter %s: %s\n", dir, std::strerror(errno));
  return false;
}

int OpenSceneContext(MazeGame* game, int width, int height) {
  g_hInstance = GetModuleHandleA(NULL);
  WNDCLASSA wc;
  std::memset(&wc, 0, sizeof(wc));
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = g_hInstance;
  wc.lpszClassName = kContextClass;
  if (!RegisterClassA(&wc)) {
    std::fprintf(stderr, "vellamor-tool: cannot register a window class\n");
    return 0;
  }
  // Never shown: the window exists only to carry the pixel format and the
  // context. Its own pixels are never looked at (pictures are read from
  // framebuffer objects), so it is one pixel: frames drawn into it cost
  // nothing, as with the surfaceless context of other systems. The scene's
  // projection still gets the size asked for.
  RECT rect = {0, 0, 1, 1};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  g_hWnd = CreateWindowExA(0, kContextClass, "vellamor-tool", style, 0, 0,
                           rect.right - rect.left, rect.bottom - rect.top, NULL, NULL,
                           g_hInstance, NULL);
  if (g_hWnd == NULL) {
    std::fprintf(stderr,
                 "vellamor-tool: cannot create a hidden window (under Wine: is DISPLAY set?)\n");
    return 0;
  }
  g_hDC = GetDC(g_hWnd);

  // The game's own pixel-format request.
  PIXELFORMATDESCRIPTOR pfd = GamePixelFormat(game->colorBits);
  const int format = g_hDC != NULL ? ChoosePixelFormat(g_hDC, &pfd) : 0;
  if (format == 0 || !SetPixelFormat(g_hDC, format, &pfd)) {
    std::fprintf(stderr, "vellamor-tool: no OpenGL pixel format\n");
    return 0;
  }
  g_hRC = wglCreateContext(g_hDC);
  if (g_hRC == NULL || !wglMakeCurrent(g_hDC, g_hRC)) {
    std::fprintf(stderr, "vellamor-tool: cannot make an OpenGL context current\n");
    return 0;
  }
  // What the game window's creation does once its context is current.
  game->ResizeScene(width, height);
  return game->InitScene() != 0 ? 1 : 0;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) return "";
  std::string program(path, length);
  return program.substr(0, program.find_last_of("\\/"));
}

void HoldKey(int virtKey, bool down) {
  if (virtKey >= 0 && virtKey < 256) s_keyDown[virtKey] = down;
}

void PlaceCursor(int x, int y) {
  s_cursor.x = x;
  s_cursor.y = y;
}

void* GlProc(const char* name) {
  // wglGetProcAddress knows only what goes beyond GL 1.1; the rest is
  // exported by opengl32 itself.
  PROC proc = wglGetProcAddress(name);
  if (proc == NULL) {
    HMODULE gl = GetModuleHandleA("opengl32.dll");
    if (gl != NULL) proc = GetProcAddress(gl, name);
  }
  return reinterpret_cast<void*>(proc);
}

}  // namespace toolhost
