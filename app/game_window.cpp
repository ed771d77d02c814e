// The game window: class registration, the full-screen display mode, the
// window with its device and GL rendering contexts, and their teardown.
#include <cstring>

#include "app/frame_pacing.h"
#include "app/maze_game.h"
#include "app/pixel_format.h"

namespace {

// Registration, window creation and unregistration all find the class by this one name.
const char kClassName[] = "OpenGL";

// Filled by the first creation that gets that far and reused unchanged after.
PIXELFORMATDESCRIPTOR s_pixelFormat;
bool s_pixelFormatFilled = false;

void FillPixelFormat(int bits) {
  s_pixelFormat = GamePixelFormat(bits);
  s_pixelFormatFilled = true;
}

typedef BOOL(WINAPI* SwapIntervalCall)(int interval);

// Many drivers make each swap wait for the display's refresh unless told
// otherwise. A driver without the extension, or one set to force the wait,
// keeps its own way; the game runs on either way.
void RequestSwapInterval() {
  // The lookup works only while a GL context is current on this thread, so this must run after
  // wglMakeCurrent has succeeded.
  PROC found = wglGetProcAddress("wglSwapIntervalEXT");
  if (found == NULL) return;
  // Through void(*)(void): the cast between function types that states the
  // real type is restored here.
  SwapIntervalCall setInterval =
      reinterpret_cast<SwapIntervalCall>(reinterpret_cast<void (*)(void)>(found));
  setInterval(kSwapInterval);
}

void ShowError(const char* text) { MessageBoxA(NULL, text, "ERROR", MB_OK | MB_ICONWARNING); }

void ShowShutdownError(const char* text) {
  MessageBoxA(NULL, text, "SHUTDOWN ERROR", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

PIXELFORMATDESCRIPTOR GamePixelFormat(int colorBits) {
  PIXELFORMATDESCRIPTOR format;
  // Zeroing first means each field not set below asks for nothing: no alpha, stencil or
  // accumulation bits.
  std::memset(&format, 0, sizeof(format));
  format.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = static_cast<BYTE>(colorBits);
  format.cDepthBits = 16;
  format.iLayerType = PFD_MAIN_PLANE;
  return format;
}

// Keeps the pointer to the title only once the window stands, so after a failure `title` is
// unchanged. The text must outlive its use here.
int MazeGame::OpenWindow(const char* title_) {
  if (!CreateGameWindow(title_, width, height, colorBits, fullscreen)) return 0;
  title = title_;
  return 1;
}

// Builds in a fixed order, as each step needs the one before: class, display mode, window, device
// context, pixel format, GL context. Returns 1 on success, 0 on failure.
int MazeGame::CreateGameWindow(const char* title_, int width_, int height_, int bits,
                               bool fullscreen_) {
  RECT rect;
  rect.left = 0;
  rect.top = 0;
  rect.right = width_;
  rect.bottom = height_;

  // DestroyGameWindow reads this member to decide whether to restore the display, so it must match
  // the window actually made, even when a caller passes another value than the constructor set.
  fullscreen = fullscreen_;
  g_hInstance = GetModuleHandleA(NULL);

  WNDCLASSA wc;
  std::memset(&wc, 0, sizeof(wc));
  // CS_OWNDC gives the window one private device context for life, so g_hDC can be held between
  // frames.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  wc.lpfnWndProc = WindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = g_hInstance;
  wc.hIcon = LoadIconA(NULL, IDI_WINLOGO);
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  // With no background brush Windows does not erase the window before GL draws, which avoids
  // flicker.
  wc.hbrBackground = NULL;
  wc.lpszMenuName = NULL;
  wc.lpszClassName = kClassName;
  if (!RegisterClassA(&wc)) {
    ShowError("Errore nella creazione della finestra.");
    return 0;
  }

  if (fullscreen) {
    DEVMODEA mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = width_;
    mode.dmPelsHeight = height_;
    mode.dmBitsPerPel = bits;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    // CDS_FULLSCREEN makes the mode temporary: it is not stored, so the teardown can return to the
    // stored desktop mode.
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
      if (MessageBoxA(NULL,
                      "The Requested Fullscreen Mode Is Not Supported By\n"
                      "Your Video Card. Use Windowed Mode Instead?",
                      "Tarsk GL", MB_YESNO | MB_ICONWARNING) == IDYES) {
        // Cleared before the styles are chosen, so the window gets a frame and the teardown leaves
        // the display mode alone.
        fullscreen = false;
      } else {
        MessageBoxA(NULL, "Program Will Now Close.", "ERROR", MB_OK | MB_ICONERROR);
        return 0;
      }
    }
  }

  DWORD exStyle;
  DWORD style;
  if (fullscreen) {
    exStyle = WS_EX_APPWINDOW;
    style = WS_POPUP;
    ShowCursor(FALSE);
  } else {
    exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    style = WS_OVERLAPPEDWINDOW;
  }
  // Grows the client rectangle to the outer one. If the frame takes 8 pixels on each side, left
  // becomes -8 and right 1032, hence the width of 1040 taken as right - left. A WS_POPUP window
  // has no frame and stays 1024.
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);

  g_hWnd = CreateWindowExA(exStyle, kClassName, title_, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           0, 0, rect.right - rect.left, rect.bottom - rect.top, NULL, NULL,
                           g_hInstance, NULL);
  if (!g_hWnd) {
    // Teardown comes before the message, so the desktop mode and the cursor are back when the box
    // appears.
    DestroyGameWindow();
    ShowError("Window Creation Error.");
    return 0;
  }

  if (!s_pixelFormatFilled) FillPixelFormat(bits);

  g_hDC = GetDC(g_hWnd);
  if (!g_hDC) {
    DestroyGameWindow();
    ShowError("Can't Create A GL Device Context.");
    return 0;
  }
  int format = ChoosePixelFormat(g_hDC, &s_pixelFormat);
  if (!format) {
    DestroyGameWindow();
    ShowError("Can't Find A Suitable PixelFormat.");
    return 0;
  }
  // A window's pixel format can be set only once, and must be set before the GL context is
  // created.
  if (!SetPixelFormat(g_hDC, format, &s_pixelFormat)) {
    DestroyGameWindow();
    ShowError("Can't Set The PixelFormat.");
    return 0;
  }
  g_hRC = wglCreateContext(g_hDC);
  if (!g_hRC) {
    DestroyGameWindow();
    ShowError("Can't Create A GL Rendering Context.");
    return 0;
  }
  if (!wglMakeCurrent(g_hDC, g_hRC)) {
    DestroyGameWindow();
    ShowError("Can't Activate The GL Rendering Context.");
    return 0;
  }

  RequestSwapInterval();

  ShowWindow(g_hWnd, SW_SHOW);
  SetForegroundWindow(g_hWnd);
  SetFocus(g_hWnd);
  ResizeScene(width_, height_);
  if (!InitScene()) {
    DestroyGameWindow();
    ShowError("Initialization Failed.");
    return 0;
  }
  return 1;
}

// Undoes the creation in reverse. Each handle is tested and then cleared, so this also serves a
// creation that stopped halfway; a failed release is reported and the rest still goes on.
void MazeGame::DestroyGameWindow() {
  if (fullscreen) {
    ChangeDisplaySettingsA(NULL, 0);
    ShowCursor(TRUE);
  }
  if (g_hRC) {
    if (!wglMakeCurrent(NULL, NULL)) ShowShutdownError("Release Of DC And RC Failed.");
    if (!wglDeleteContext(g_hRC)) ShowShutdownError("Release Rendering Context Failed.");
    g_hRC = NULL;
  }
  if (g_hDC) {
    // Needs g_hWnd, so it comes before the window is destroyed.
    if (!ReleaseDC(g_hWnd, g_hDC)) ShowShutdownError("Release Device Context Failed.");
    g_hDC = NULL;
  }
  if (g_hWnd) {
    if (!DestroyWindow(g_hWnd)) ShowShutdownError("Could Not Release hWnd.");
    g_hWnd = NULL;
  }
  // Succeeds only once no window of the class is left. Registering the same name again would fail
  // without it.
  if (!UnregisterClassA(kClassName, g_hInstance)) ShowShutdownError("Could Not Unregister Class.");
  g_hInstance = NULL;
}
