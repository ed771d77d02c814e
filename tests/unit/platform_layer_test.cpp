// The port without a display: classes, windows, DCs, GL contexts, the
// message queue, display modes, cursor, keys, clocks, forced failures and
// message boxes follow the rules the game relies on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "core/test_controls.h"
#include "win32_api.h"

namespace {

// A private message whose result shows that the right procedure answered.
constexpr UINT kEcho = 0x0400;

// The members stand in the order of the window procedure's parameters, because Recorder fills them
// by position.
struct Seen {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Global because a window procedure is a plain function with no link to the fixture. SetUp empties
// it, and tests empty it again after Open to drop the messages that creation sends.
std::vector<Seen> g_seen;

// Notes each call before answering. kEcho returns twice wParam, so 21 gives 42, a result that a
// default answer of 0 cannot imitate.
LRESULT CALLBACK Recorder(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({wnd, msg, wParam, lParam});
  return msg == kEcho ? static_cast<LRESULT>(wParam) * 2 : 0;
}

// Keeps just the message numbers, so a test can compare a whole sequence, length and order
// included, in one expectation.
std::vector<UINT> SeenMessages() {
  std::vector<UINT> out;
  for (const Seen& s : g_seen) out.push_back(s.msg);
  return out;
}

// Resets on both sides of each test, so a test may leave windows, contexts or a changed display
// mode behind and the next one still starts from the defaults.
class PlatformLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    g_seen.clear();
  }
  void TearDown() override { vt::ResetGameState(); }

  // Gives 0 when the class is refused. Every class shares Recorder, so messages to all windows
  // land in the one g_seen list.
  static ATOM Register(const char* name) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = &Recorder;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
  }

  // A window made as the game makes its own: outer size enlarged by the frame.
  static HWND Open(DWORD style, int clientWidth = 640, int clientHeight = 480) {
    // A name can be registered once, and several tests open two windows, so the class is made only
    // on the first call after a reset.
    if (!vl::IsClassRegistered("Test")) Register("Test");
    RECT r = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_APPWINDOW);
    // A framed style moves left and top below zero, so the outer size is the difference of the
    // edges, not right and bottom alone. The result may be null, which the forced-failure test
    // relies on.
    return CreateWindowExA(WS_EX_APPWINDOW, "Test", "title", style, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }

  // A request that ChoosePixelFormat accepts. Tests start from it and spoil one member at a time,
  // so a refusal can be traced to that member.
  static PIXELFORMATDESCRIPTOR GameFormat() {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 16;
    return pfd;
  }

  // A window with its DC and pixel format set, ready for a context.
  static HDC ReadyDc(HWND* wnd) {
    *wnd = Open(WS_OVERLAPPEDWINDOW);
    // EXPECT is used below because ASSERT needs a function that returns void. A failure is
    // reported, but the DC is still returned and the test goes on.
    HDC dc = GetDC(*wnd);
    PIXELFORMATDESCRIPTOR pfd = GameFormat();
    EXPECT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
    return dc;
  }

  // dmFields names the members that hold a request; a size or depth that is not flagged there
  // would not count as asked for.
  static DEVMODEA Mode(int width, int height, int bits) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    return mode;
  }
};

// ------------------------------------------------------------ classes

TEST_F(PlatformLayer, AClassNameIsRegisteredOnceAndUnregisteredOnce) {
  EXPECT_NE(Register("OpenGL"), 0);
  EXPECT_EQ(Register("OpenGL"), 0) << "name already taken";
  EXPECT_EQ(Register("opengl"), 0) << "class names ignore case, as on Windows";
  EXPECT_TRUE(UnregisterClassA("OpenGL", GetModuleHandleA(nullptr)));
  EXPECT_FALSE(UnregisterClassA("OpenGL", GetModuleHandleA(nullptr))) << "no longer known";
  // An unknown name is refused even though nothing else about the call is checked first, so null
  // for the instance does not matter here.
  EXPECT_FALSE(UnregisterClassA("Never", nullptr));
  EXPECT_NE(Register("OpenGL"), 0) << "free again after unregistering";
}

TEST_F(PlatformLayer, HandleServicesGiveFixedNonNullHandles) {
  HMODULE module = GetModuleHandleA(nullptr);
  EXPECT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), module);
  EXPECT_NE(LoadIconA(nullptr, IDI_WINLOGO), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

// ------------------------------------------------------------ windows

TEST_F(PlatformLayer, CreationNeedsARegisteredClass) {
  EXPECT_EQ(CreateWindowExA(0, "Nobody", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  // A refused creation must not leave a half-made window in the count.
  EXPECT_EQ(vl::LiveWindowCount(), 0);
}

TEST_F(PlatformLayer, AdjustedOuterSizeGivesBackTheClientSize) {
  struct Case {
    const char* what;
    DWORD style;
    bool framed;
  };
  const Case cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, true},
      {"popup", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, false},
  };
  for (const Case& c : cases) {
    RECT r = {0, 0, 1024, 768};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, WS_EX_APPWINDOW)) << c.what;
    // True only if all four edges moved outward. For the popup it is enough here that one did not;
    // the size comparisons below pin down the exact numbers.
    EXPECT_EQ(r.left < 0 && r.top < 0 && r.right > 1024 && r.bottom > 768, c.framed) << c.what;
    HWND wnd = Open(c.style, 1024, 768);
    ASSERT_NE(wnd, nullptr) << c.what;
    vl::WindowInfo info = vl::GetWindowInfo(wnd);
    // Ties the two calls together: the rectangle from AdjustWindowRectEx must be the outer size
    // that gives a client area of exactly 1024 by 768.
    EXPECT_EQ(info.outerWidth, r.right - r.left) << c.what;
    EXPECT_EQ(info.clientWidth, 1024) << c.what;
    EXPECT_EQ(info.clientHeight, 768) << c.what;
    EXPECT_EQ(info.className, "Test") << c.what;
    EXPECT_FALSE(info.visible) << c.what << ": created hidden";
    EXPECT_TRUE(DestroyWindow(wnd)) << c.what;
  }
}

TEST_F(PlatformLayer, CreateAndShowSendTheClientSizeBeforeReturning) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW, 1024, 768);
  ASSERT_NE(wnd, nullptr);
  // ASSERT rather than EXPECT, because the lines below index g_seen[1].
  ASSERT_EQ(SeenMessages(), (std::vector<UINT>{WM_CREATE, WM_SIZE}));
  EXPECT_EQ(g_seen[1].wnd, wnd);
  // WM_SIZE packs both sizes into lParam, width in the low 16 bits and height in the high 16: 768
  // * 65536 + 1024 = 50332672.
  EXPECT_EQ(LOWORD(g_seen[1].lParam), 1024);
  EXPECT_EQ(HIWORD(g_seen[1].lParam), 768);

  g_seen.clear();
  ShowWindow(wnd, SW_SHOW);
  ASSERT_EQ(SeenMessages(), (std::vector<UINT>{WM_SIZE}));
  EXPECT_EQ(LOWORD(g_seen[0].lParam), 1024);
  EXPECT_EQ(HIWORD(g_seen[0].lParam), 768);
  EXPECT_TRUE(vl::GetWindowInfo(wnd).visible);
  MSG msg;
  // Had either message also been queued, the game's loop would handle the same resize twice.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "sent, not posted";
}

TEST_F(PlatformLayer, DestroyingAWindowTakesItsDcAndQueuedMessagesWithIt) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  // The second window shows that destruction is selective: its message and its place in the window
  // count must survive.
  HWND other = Open(WS_OVERLAPPEDWINDOW);
  HDC dc = GetDC(wnd);
  vl::PostMessage(wnd, kEcho, 1, 0);
  vl::PostMessage(other, kEcho, 2, 0);
  // Drops the creation messages of both windows, so the list below holds what DestroyWindow alone
  // sent.
  g_seen.clear();

  EXPECT_TRUE(DestroyWindow(wnd));
  EXPECT_EQ(SeenMessages(), (std::vector<UINT>{WM_DESTROY}));
  EXPECT_FALSE(DestroyWindow(wnd)) << "already gone";
  EXPECT_FALSE(DestroyWindow(nullptr));
  EXPECT_FALSE(vl::GetWindowInfo(wnd).exists);
  // The DC went with its window, so there is nothing left to release and the live count is already
  // 0.
  EXPECT_EQ(ReleaseDC(wnd, dc), 0);
  EXPECT_EQ(vl::LiveWindowCount(), 1);
  EXPECT_EQ(vl::LiveDeviceContextCount(), 0);

  MSG msg;
  // The message for the destroyed window was posted first. Getting the other one here shows that
  // the first was removed, not merely delivered late.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, other);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PlatformLayer, DeviceContextsBelongToTheirWindow) {
  EXPECT_EQ(GetDC(nullptr), nullptr);
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  HWND other = Open(WS_OVERLAPPEDWINDOW);
  HDC dc = GetDC(wnd);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDC(wnd), dc) << "the window keeps its own DC";
  // The second GetDC handed out the same DC again, so the count stays at one and a single release
  // ends it.
  EXPECT_EQ(vl::LiveDeviceContextCount(), 1);
  // The refused releases must leave the DC alive, or the matching release two lines down would
  // return 0.
  EXPECT_EQ(ReleaseDC(other, dc), 0) << "not that window's DC";
  EXPECT_EQ(ReleaseDC(wnd, nullptr), 0);
  EXPECT_EQ(ReleaseDC(wnd, dc), 1);
  EXPECT_EQ(ReleaseDC(wnd, dc), 0) << "already released";
  EXPECT_EQ(vl::LiveDeviceContextCount(), 0);
}

TEST_F(PlatformLayer, TitleIsSetAndReadBack) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(vl::WindowTitle(wnd), "title");
  // Both ways of reading the title must follow the change, so they are checked against the same
  // text.
  EXPECT_TRUE(SetWindowTextA(wnd, "FPS: 60"));
  EXPECT_EQ(vl::WindowTitle(wnd), "FPS: 60");
  EXPECT_EQ(vl::GetWindowInfo(wnd).title, "FPS: 60");
  EXPECT_FALSE(SetWindowTextA(nullptr, "x"));
}

// ------------------------------------------------------------ GL

TEST_F(PlatformLayer, OnlyAnRgbaGlWindowFormatIsOffered) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  HDC dc = GetDC(wnd);
  struct Case {
    const char* what;
    DWORD flags;
    BYTE type;
    int format;
  };
  // One format, number 1, is offered. It needs window drawing, OpenGL and RGBA; double buffering
  // is not required, so the single-buffered request gets it too.
  const Case cases[] = {
      {"game's request", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 1},
      {"single-buffered", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, 1},
      {"no OpenGL", PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 0},
      {"not to a window", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 0},
      {"colour index", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 1, 0},
  };
  for (const Case& c : cases) {
    PIXELFORMATDESCRIPTOR pfd = GameFormat();
    pfd.dwFlags = c.flags;
    pfd.iPixelType = c.type;
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), c.format) << c.what;
  }
  PIXELFORMATDESCRIPTOR pfd = GameFormat();
  EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
  EXPECT_FALSE(SetPixelFormat(nullptr, 1, &pfd));
  // ChoosePixelFormat hands out 1 and nothing higher, so 2 stands for any index that was never
  // offered.
  EXPECT_FALSE(SetPixelFormat(dc, 2, &pfd)) << "no such format";
  EXPECT_TRUE(SetPixelFormat(dc, 1, &pfd));
}

TEST_F(PlatformLayer, AContextNeedsAPixelFormatAndIsNotCurrentUntilMadeSo) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  HDC dc = GetDC(wnd);
  // Must come before SetPixelFormat, since a format once set would let this call succeed.
  EXPECT_EQ(wglCreateContext(dc), nullptr) << "no pixel format yet";
  EXPECT_EQ(wglCreateContext(nullptr), nullptr);
  PIXELFORMATDESCRIPTOR pfd = GameFormat();
  ASSERT_TRUE(SetPixelFormat(dc, 1, &pfd));
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(vl::LiveGlContextCount(), 1);
  // glGetString returning null is how these tests tell that no context is current.
  EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "creating does not make it current";
  // Null for both arguments releases the current context, as used below; null for the DC alone is
  // a failure.
  EXPECT_FALSE(wglMakeCurrent(nullptr, rc)) << "a context needs a DC";
  EXPECT_TRUE(wglMakeCurrent(dc, rc));
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  EXPECT_TRUE(SwapBuffers(dc));
  // The context is released first, so the deletion below is tested on one that is not current.
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(glGetString(GL_VERSION), nullptr);
  EXPECT_TRUE(wglDeleteContext(rc));
  EXPECT_FALSE(wglDeleteContext(rc)) << "already deleted";
  // The DC is still good here, so the refusal can only come from the deleted context.
  EXPECT_FALSE(wglMakeCurrent(dc, rc));
  EXPECT_EQ(vl::LiveGlContextCount(), 0);
}

TEST_F(PlatformLayer, OffscreenContextMakesRealTexturesAndDisplayLists) {
  HWND wnd;
  HDC dc = ReadyDc(&wnd);
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  EXPECT_NE(texture, 0u);
  glBindTexture(GL_TEXTURE_2D, texture);
  // 8 by 4 pixels of 3 bytes make 96 bytes. A row is 24 bytes, a multiple of GL's default unpack
  // alignment of 4, so no padding is needed.
  std::vector<unsigned char> pixels(8 * 4 * 3, 200);
  EXPECT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 8, 4, GL_RGB, GL_UNSIGNED_BYTE, pixels.data()), 0);
  GLint level2Width = 0;
  // Each level halves the width: 8, 4, then 2 at level 2. A level that was never defined would
  // report 0.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &level2Width);
  EXPECT_EQ(level2Width, 2) << "the mipmap chain was really built";
  GLuint lists = glGenLists(96);
  EXPECT_NE(lists, 0u);
  // GL holds an error until it is read, so this one check covers all the GL calls above.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PlatformLayer, DestroyingTheWindowLeavesNoContextCurrentOnIt) {
  HWND wnd;
  HDC dc = ReadyDc(&wnd);
  HGLRC rc = wglCreateContext(dc);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  // The context is still current at this point, so destroying the window has to release it. The DC
  // dies too, which is why SwapBuffers fails below.
  EXPECT_TRUE(DestroyWindow(wnd));
  EXPECT_EQ(glGetString(GL_VERSION), nullptr);
  EXPECT_FALSE(SwapBuffers(dc));
  EXPECT_TRUE(wglDeleteContext(rc)) << "the context itself outlives its window";
}

// ------------------------------------------------------------ message queue

TEST_F(PlatformLayer, PeekTakesOneMessagePerCallInOrder) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  vl::PostMessage(wnd, WM_KEYDOWN, VK_UP, 0);
  vl::PostMessage(wnd, WM_KEYUP, VK_UP, 0);
  PostQuitMessage(3);
  MSG msg;
  // Shows the first message without taking it; the loop below must meet the same WM_KEYDOWN again.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN)) << "left in the queue";
  const UINT expected[] = {WM_KEYDOWN, WM_KEYUP, WM_QUIT};
  for (UINT m : expected) {
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, m);
  }
  // msg still holds the last message of the loop, the quit. Its wParam carries the exit code given
  // to PostQuitMessage.
  EXPECT_EQ(msg.hwnd, nullptr) << "a quit belongs to the thread";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PlatformLayer, MessagesCarryTimeAndCursor) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  // Clock and cursor are set before the post and left alone until the peek, so the expected stamps
  // are the same whether they are taken at posting or at removal.
  vl::SetFakeClock(123456);
  vl::SetCursor(10, 20);
  vl::PostMessage(wnd, WM_KEYDOWN, 'W', 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, wnd);
  EXPECT_EQ(msg.time, 123456u);
  EXPECT_EQ(msg.pt.x, 10);
  EXPECT_EQ(msg.pt.y, 20);
}

TEST_F(PlatformLayer, PeekFiltersByWindowAndRange) {
  HWND a = Open(WS_OVERLAPPEDWINDOW);
  HWND b = Open(WS_OVERLAPPEDWINDOW);
  vl::PostMessage(a, WM_SIZE, 0, 0);
  vl::PostMessage(b, WM_KEYDOWN, 'A', 0);
  MSG msg;
  // The older message belongs to window a. The filter must step over it and leave it queued, as
  // the last peek in this test confirms.
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  // Only WM_SIZE is left and it lies outside the key range. A range of 0 to 0, as in the calls
  // above, means no range filter.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_SIZE, WM_SIZE, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
}

TEST_F(PlatformLayer, DispatchCallsTheProcedureOfTheMessagesWindow) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  g_seen.clear();
  // Built by hand and never queued: dispatching depends on the message's window alone, not on how
  // the message was obtained.
  MSG msg = {};
  msg.hwnd = wnd;
  msg.message = kEcho;
  msg.wParam = 21;
  EXPECT_EQ(DispatchMessageA(&msg), 42);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].wnd, wnd);

  msg.hwnd = nullptr;
  EXPECT_EQ(DispatchMessageA(&msg), 0);
  // The handle is kept after its window is gone, so dispatch has to look the window up and find
  // nothing. g_seen is cleared afterwards to drop the WM_DESTROY.
  DestroyWindow(wnd);
  msg.hwnd = wnd;
  g_seen.clear();
  EXPECT_EQ(DispatchMessageA(&msg), 0) << "a destroyed window";
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(DefWindowProcA(nullptr, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
}

TEST_F(PlatformLayer, KeyStateFollowsTheKeyMessagesTaken) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  vl::PostMessage(wnd, WM_KEYDOWN, 'W', 0);
  // A key changes state when its message is removed from the queue, not when it is posted, so the
  // state agrees with the messages the program has handled.
  EXPECT_EQ(GetKeyState('W'), 0) << "not taken yet";
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // 0xFF80, for example, passes all three checks: bits 0x8000 and 0x80 are set, and as a SHORT it
  // is -128.
  SHORT down = GetKeyState('W');
  EXPECT_NE(down & 0x8000, 0);
  EXPECT_NE(down & 0x80, 0);
  EXPECT_LT(down, 0) << "callers test the sign";

  // Alt arrives as a system key message, so that message must set a key's state just as WM_KEYDOWN
  // does. The two peeks below take the Alt press first, then the release of W.
  vl::PostMessage(wnd, WM_SYSKEYDOWN, VK_MENU, 0);
  vl::PostMessage(wnd, WM_KEYUP, 'W', 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetKeyState('W'), 0);
  EXPECT_LT(GetKeyState(VK_MENU), 0);

  // Sets the state directly with no message in between, so no peek is needed before reading it.
  vl::SetKeyDown(VK_SHIFT, true);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  // One index below and one far above the virtual key codes: both must read as not pressed instead
  // of reaching outside a key table.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(4096), 0);
}

// ------------------------------------------------------------ display modes

TEST_F(PlatformLayer, FullScreenModeIsGrantedOnlyForAnOfferedSize) {
  struct Case {
    const char* what;
    int width, height, bits;
    LONG result;
    int grantedBits;
  };
  // Width and height must match an offered mode; the depth may differ. For 16 bits the offered 24
  // is 8 away and 32 is 16 away, so 24 is granted.
  const Case cases[] = {
      {"16 bits: nearest offered depth", 1024, 768, 16, DISP_CHANGE_SUCCESSFUL, 24},
      {"exact depth", 1024, 768, 32, DISP_CHANGE_SUCCESSFUL, 32},
      {"size not offered", 800, 600, 16, DISP_CHANGE_BADMODE, 0},
  };
  for (const Case& c : cases) {
    // Without a reset in each round, the refused size in the last row would still find the display
    // changed by the row before it.
    vl::ResetPlatform();
    DEVMODEA mode = Mode(c.width, c.height, c.bits);
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), c.result) << c.what;
    vl::DisplayState display = vl::CurrentDisplay();
    EXPECT_EQ(display.changed, c.result == DISP_CHANGE_SUCCESSFUL) << c.what;
    // The granted mode means something only after a success, so the 0 bits in the refused row are
    // never compared.
    if (display.changed) {
      EXPECT_EQ(display.mode.width, c.width) << c.what;
      EXPECT_EQ(display.mode.bits, c.grantedBits) << c.what;
    }
  }
}

TEST_F(PlatformLayer, PopupAfterAModeChangeIsFullScreenUntilTheDesktopIsBack) {
  // The first entry acts as the desktop mode, which the restore below returns to. 800 by 600 is
  // listed at both depths, with 32 first, so getting 16 shows that the closest depth wins and not
  // the first match.
  vl::SetAvailableModes({{1280, 1024, 32}, {800, 600, 32}, {800, 600, 16}});
  DEVMODEA mode = Mode(800, 600, 16);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(vl::CurrentDisplay().mode.bits, 16);
  HWND popup = Open(WS_POPUP, 800, 600);
  // Opened under the same changed mode, so only the style can explain why one window is full
  // screen and the other is not.
  HWND framed = Open(WS_OVERLAPPEDWINDOW, 300, 200);
  vl::WindowInfo info = vl::GetWindowInfo(popup);
  EXPECT_TRUE(info.fullscreen);
  EXPECT_EQ(info.clientWidth, 800);
  EXPECT_EQ(info.clientHeight, 600);
  EXPECT_FALSE(vl::GetWindowInfo(framed).fullscreen);

  // A null mode asks for the desktop back. The popup opened earlier must lose its full-screen
  // state without being created again.
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  EXPECT_EQ(vl::CurrentDisplay().mode.width, 1280) << "the desktop mode";
  EXPECT_FALSE(vl::GetWindowInfo(popup).fullscreen);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL) << "restoring twice is fine";
}

TEST_F(PlatformLayer, PopupWithoutAModeChangeIsAPlainWindow) {
  HWND popup = Open(WS_POPUP, 320, 200);
  vl::WindowInfo info = vl::GetWindowInfo(popup);
  EXPECT_FALSE(info.fullscreen);
  EXPECT_EQ(info.clientWidth, 320);
  // A popup has no frame, so its outer and client widths are equal.
  EXPECT_EQ(info.outerWidth, 320);
}

// ------------------------------------------------------------ cursor

TEST_F(PlatformLayer, ShowCursorCountsLikeWindows) {
  // The return value is the count after the change. From 0 the steps give -1, -2, -1, 0, 1 and 0,
  // so two hides need two shows to cancel out, and the count may rise above zero.
  const struct {
    BOOL show;
    int counter;
  } steps[] = {{FALSE, -1}, {FALSE, -2}, {TRUE, -1}, {TRUE, 0}, {TRUE, 1}, {FALSE, 0}};
  EXPECT_EQ(vl::CursorCounter(), 0);
  for (const auto& s : steps) {
    EXPECT_EQ(ShowCursor(s.show), s.counter);
    EXPECT_EQ(vl::CursorCounter(), s.counter);
  }
}

TEST_F(PlatformLayer, CursorStartsMidScreenAndFollowsSetCursorPos) {
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  // The middle of a 1024 by 768 screen.
  EXPECT_EQ(p.x, 512);
  EXPECT_EQ(p.y, 384);
  vl::SetCursor(700, 100);
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 700);
  EXPECT_EQ(p.y, 100);
  // Moves the cursor through the call the game uses, whereas SetCursor above plays the part of the
  // user's hand.
  EXPECT_TRUE(SetCursorPos(512, 384));
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 512);
  EXPECT_EQ(p.y, 384);
  EXPECT_FALSE(GetCursorPos(nullptr));
}

// ------------------------------------------------------------ clocks

TEST_F(PlatformLayer, ClocksCountFromBootOrFromTheFakeTime) {
  DWORD first = GetTickCount();
  EXPECT_GT(first, 1000u) << "time since boot, not since start";
  EXPECT_GE(timeGetTime() - first, 0u);
  // The difference is unsigned: a second clock only 1 ms behind the first would give 4294967295
  // and miss the limit by far.
  EXPECT_LT(timeGetTime() - first, 60000u) << "both clocks read the same source";

  vl::SetFakeClock(5000);
  EXPECT_EQ(GetTickCount(), 5000u);
  EXPECT_EQ(timeGetTime(), 5000u);
  vl::AdvanceFakeClock(250);
  EXPECT_EQ(timeGetTime(), 5250u);
  // 0xFFFFFF00 + 0x200 is 0x100000100; with 32 bits kept, 0x100 is left. Intervals computed in
  // DWORDs stay right across this wrap.
  vl::SetFakeClock(0xFFFFFF00u);
  vl::AdvanceFakeClock(0x200);
  EXPECT_EQ(GetTickCount(), 0x100u) << "wraps like a DWORD";
  // Compared with the reading taken before the fake clock was set, to show that the real clock
  // resumes where it should and not from the fake time.
  vl::UseRealClock();
  EXPECT_GE(GetTickCount() - first, 0u);
  EXPECT_LT(GetTickCount() - first, 60000u);
}

TEST_F(PlatformLayer, PerformanceCounterRunsInNanosecondsWithTheMillisecondClocks) {
  LARGE_INTEGER frequency;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // A thousand million ticks a second makes one tick a nanosecond, so dividing a count by 1000000
  // gives milliseconds.
  EXPECT_EQ(frequency.QuadPart, 1000000000);
  LARGE_INTEGER before, after;
  // Read before the counter, so the counter's milliseconds are the same or slightly later and the
  // unsigned difference below stays small.
  const DWORD ms = timeGetTime();
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_GE(after.QuadPart, before.QuadPart);
  // The same source as timeGetTime, in finer units.
  EXPECT_LT(static_cast<DWORD>(before.QuadPart / 1000000) - ms, 1000u);

  vl::SetFakeClock(5000);
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  // 5000 ms * 1000000 = 5000000000, which does not fit in 32 bits, so this also checks that the
  // full QuadPart is filled.
  EXPECT_EQ(before.QuadPart, 5000000000);
  vl::AdvanceFakeClock(3);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_EQ(after.QuadPart - before.QuadPart, 3000000);
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

// ------------------------------------------------------------ forced failures

TEST_F(PlatformLayer, EachCallTheGameChecksCanBeMadeToFail) {
  // Pairs a call with a lambda that makes it and judges its result, because failure looks
  // different from call to call: a null, a zero, FALSE or a display code.
  struct Case {
    vl::CallId name;
    std::function<bool()> failed;  // runs the call, true when it failed
  };
  HWND wnd;
  // The window, DC and context are made before any failure is armed, since making them uses
  // several of the calls tested below.
  HDC dc = ReadyDc(&wnd);
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  // A class without windows, registered so that UnregisterClassA would succeed if it were not
  // forced to fail.
  Register("Spare");
  DEVMODEA mode = Mode(1024, 768, 16);
  PIXELFORMATDESCRIPTOR pfd = GameFormat();
  // The rows share wnd, dc and rc. The deleting, releasing and destroying rows can sit beside the
  // others only because a forced failure leaves its object untouched.
  const Case cases[] = {
      {vl::CallId::RegisterClassA, [] { return Register("Other") == 0; }},
      {vl::CallId::UnregisterClassA, [] { return !UnregisterClassA("Spare", nullptr); }},
      {vl::CallId::ChangeDisplaySettingsA,
       [&] { return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL; }},
      {vl::CallId::CreateWindowExA, [] { return Open(WS_OVERLAPPEDWINDOW) == nullptr; }},
      {vl::CallId::GetDC, [&] { return GetDC(wnd) == nullptr; }},
      {vl::CallId::ChoosePixelFormat, [&] { return ChoosePixelFormat(dc, &pfd) == 0; }},
      {vl::CallId::SetPixelFormat, [&] { return !SetPixelFormat(dc, 1, &pfd); }},
      {vl::CallId::wglCreateContext, [&] { return wglCreateContext(dc) == nullptr; }},
      {vl::CallId::wglMakeCurrent, [&] { return !wglMakeCurrent(dc, rc); }},
      {vl::CallId::wglDeleteContext, [&] { return !wglDeleteContext(rc); }},
      {vl::CallId::ReleaseDC, [&] { return ReleaseDC(wnd, dc) == 0; }},
      {vl::CallId::DestroyWindow, [&] { return !DestroyWindow(wnd); }},
      {vl::CallId::GetCursorPos, [] {
         POINT p;
         return !GetCursorPos(&p);
       }},
  };
  for (const Case& c : cases) {
    // A count of 1 is spent by the row's own call. Open does not register again here, as the class
    // already exists, so its row gets as far as CreateWindowExA.
    vl::FailCall(c.name, 1);
    EXPECT_TRUE(c.failed()) << c.name;
    // Matters most after the DestroyWindow row, where the window must still be there although its
    // destruction was requested.
    EXPECT_TRUE(vl::GetWindowInfo(wnd).exists) << c.name << ": a failed call changes nothing";
  }
  // With the failures used up, the same calls work again.
  EXPECT_NE(GetDC(wnd), nullptr);
  // From here on the real calls run in teardown order: context, DC, window. Each success also
  // shows that its handle survived the failed attempt above.
  EXPECT_TRUE(wglMakeCurrent(dc, rc));
  EXPECT_TRUE(wglDeleteContext(rc));
  EXPECT_EQ(ReleaseDC(wnd, dc), 1);
  EXPECT_TRUE(DestroyWindow(wnd));
}

TEST_F(PlatformLayer, AFailureLastsForItsCountOrUntilCleared) {
  POINT p;
  // With a count, exactly that many calls fail: two here, and the third goes through.
  vl::FailCall(vl::CallId::GetCursorPos, 2);
  EXPECT_FALSE(GetCursorPos(&p));
  EXPECT_FALSE(GetCursorPos(&p));
  EXPECT_TRUE(GetCursorPos(&p));
  // Without a count the failure has no end of its own. Five calls in a row stand for that, and
  // ClearFailures then lifts it.
  vl::FailCall(vl::CallId::GetCursorPos);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(GetCursorPos(&p));
  vl::ClearFailures();
  EXPECT_TRUE(GetCursorPos(&p));
}

TEST_F(PlatformLayer, CallLogListsCallsInOrderAndStaysBounded) {
  // Empties the log first, since the fixture's own setup may have made calls.
  vl::ClearCallLog();
  ShowCursor(FALSE);
  POINT p;
  GetCursorPos(&p);
  SetCursorPos(1, 2);
  EXPECT_EQ(vl::CallLog(), (std::vector<vl::LoggedCall>{vl::CallId::ShowCursor, vl::CallId::GetCursorPos, vl::CallId::SetCursorPos}));

  // A long run logs every pass; the log keeps the latest calls, not all.
  for (int i = 0; i < 300000; ++i) GetTickCount();
  // One distinct call after the flood. Finding it at the back shows that a full log drops its
  // oldest entries and not the new ones.
  PostQuitMessage(0);
  EXPECT_LT(vl::CallLog().size(), 300000u);
  EXPECT_EQ(vl::CallLog().back(), vl::CallId::PostQuitMessage);
}

// ------------------------------------------------------------ message boxes

TEST_F(PlatformLayer, ScriptedAnswersComeFirstAndEveryBoxIsRecorded) {
  HWND wnd = Open(WS_OVERLAPPEDWINDOW);
  // The display is changed before the first box and restored before the second, so the two records
  // must differ in displayChanged.
  DEVMODEA mode = Mode(1024, 768, 16);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  // Answers are used up in order, one for each box: IDYES for the question, then IDOK for the
  // notice.
  vl::ScriptMessageBoxAnswers({IDYES, IDOK});
  EXPECT_EQ(MessageBoxA(nullptr, "Schermo intero?", "Start FullScreen?", MB_YESNO | MB_ICONQUESTION),
            IDYES);
  ChangeDisplaySettingsA(nullptr, 0);
  EXPECT_EQ(MessageBoxA(wnd, "Initialization Failed.", "ERROR", MB_OK | MB_ICONWARNING), IDOK);

  // Both boxes must be in the log although their answers were scripted. ASSERT guards the indexing
  // below.
  ASSERT_EQ(vl::MessageBoxLog().size(), 2u);
  const vl::MessageBoxRecord& first = vl::MessageBoxLog()[0];
  EXPECT_EQ(first.text, "Schermo intero?");
  EXPECT_EQ(first.caption, "Start FullScreen?");
  EXPECT_EQ(first.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(first.owner, nullptr);
  EXPECT_TRUE(first.displayChanged);
  EXPECT_EQ(vl::MessageBoxLog()[1].owner, wnd);
  EXPECT_FALSE(vl::MessageBoxLog()[1].displayChanged);
  vl::ClearMessageBoxLog();
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

TEST_F(PlatformLayer, UnscriptedBoxesPrintAndGiveTheDismissedAnswer) {
  struct Case {
    UINT type;
    int answer;
  };
  // With no script left, an OK box gives IDOK and a Yes/No box gives IDNO, so a question nobody
  // saw is never taken as consent.
  const Case cases[] = {{MB_OK | MB_ICONERROR, IDOK}, {MB_YESNO | MB_ICONWARNING, IDNO}};
  for (const Case& c : cases) {
    // The capture starts anew for each box, so each comparison sees a single printed line made of
    // caption, colon, text and newline.
    testing::internal::CaptureStderr();
    int answer = MessageBoxA(nullptr, "Program Will Now Close.", "ERROR", c.type);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(printed, "ERROR: Program Will Now Close.\n");
  }
}

// ------------------------------------------------------------ reset

TEST_F(PlatformLayer, ResetForgetsEverything) {
  HWND wnd;
  HDC dc = ReadyDc(&wnd);
  // The context's handle is not kept, so nothing but the reset can delete it; the live count below
  // shows that it did.
  ASSERT_TRUE(wglMakeCurrent(dc, wglCreateContext(dc)));
  DEVMODEA mode = Mode(1024, 768, 16);
  ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
  vl::PostMessage(wnd, WM_KEYDOWN, 'W', 0);
  vl::SetKeyDown(VK_UP, true);
  // From here to ShowCursor, each line changes a different kind of state, and each has its own
  // check after the reset. New platform state needs a line in both halves.
  vl::ScriptMessageBoxAnswers({IDYES});
  vl::FailCall(vl::CallId::GetDC);
  vl::SetFakeClock(7);
  vl::SetCursor(1, 1);
  ShowCursor(FALSE);

  vl::ResetPlatform();
  // Checked before the rest, because calls made further down are logged themselves.
  EXPECT_TRUE(vl::CallLog().empty());
  EXPECT_EQ(vl::LiveWindowCount(), 0);
  EXPECT_EQ(vl::LiveDeviceContextCount(), 0);
  EXPECT_EQ(vl::LiveGlContextCount(), 0);
  EXPECT_EQ(glGetString(GL_VERSION), nullptr);
  EXPECT_FALSE(vl::IsClassRegistered("Test"));
  EXPECT_FALSE(vl::GetWindowInfo(wnd).exists);
  EXPECT_FALSE(vl::CurrentDisplay().changed);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetKeyState(VK_UP), 0);
  EXPECT_EQ(vl::CursorCounter(), 0);
  // The fake clock stood at 7, so a value above 1000 means that the real one is back.
  EXPECT_GT(GetTickCount(), 1000u);
  POINT p;
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 512);
  testing::internal::CaptureStderr();
  // A leftover script would answer IDYES. The capture keeps the printed box out of the test output
  // and has to be ended even though its text is not used.
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDNO) << "script forgotten";
  testing::internal::GetCapturedStderr();
  // Open registers its class again, as the reset dropped it. The GetDC failure was armed without a
  // count, so only the reset can have ended it.
  EXPECT_NE(GetDC(Open(WS_OVERLAPPEDWINDOW)), nullptr) << "failure forgotten";
}

// Whole-page blocks: zero until written, writable to the last byte, a write
// past the end faults at once, and a block is released from its address.
TEST(PortMemory, BlocksAreZeroedBoundedAndReleasedWhole) {
  // Includes sizes that do not fill their last page: 64000 bytes are 15.6 pages of 4096, so 16
  // pages are needed.
  const SIZE_T sizes[] = {64, 4096, 64 * 1000, SIZE_T(64) << 20};
  for (SIZE_T size : sizes) {
    SCOPED_TRACE(size);
    unsigned char* block =
        static_cast<unsigned char*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    // Blocks need not start on a page edge. For 192 bytes to end exactly at one, the block starts
    // 3904 bytes into its page, which is 61 * 64, so the alignment still holds.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[size - 1], 0);
    block[0] = 1;
    block[size - 1] = 2;
    // MEM_RELEASE accepts only a size of 0 with the block's own address. Both refusals must leave
    // the block whole, or the correct release after them would fail.
    EXPECT_EQ(VirtualFree(block, 1, MEM_RELEASE), FALSE) << "a size with MEM_RELEASE";
    EXPECT_EQ(VirtualFree(block + 64, 0, MEM_RELEASE), FALSE) << "not the block's own address";
    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), TRUE);
    EXPECT_EQ(VirtualFree(block, 0, MEM_RELEASE), FALSE) << "released twice";
  }
  EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
  // Runs the death test's child as a fresh process instead of a bare fork, which matters if the
  // program has other threads by then.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first byte past the 192 asked for must already be on a page without access. volatile keeps
  // the compiler from dropping a store whose result is never read.
  EXPECT_DEATH(
      {
        volatile unsigned char* block = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, 192, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        block[192] = 1;
      },
      "");
}

// A reservation is address space only: its pages fault until a commit of
// any sub-range makes the pages holding that range writable (and zero), a
// second commit keeps what they hold, and the whole range is released from
// the reservation's own address.
TEST(PortMemory, ReservedPagesFaultUntilASubRangeIsCommitted) {
  const SIZE_T size = SIZE_T(8) << 20;
  const SIZE_T page = 4096;
  char* base = static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(base, nullptr);
  // Reservations start on a 64 KiB boundary, coarser than the 4 KiB page that commits are rounded
  // to.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % (64 << 10), 0u);
  // Deliberately not page aligned. The 5000 bytes run from offset 100 to 5099 past the 3 MiB mark,
  // so they touch two pages, and the commit returns the start of the first.
  char* start = base + (SIZE_T(3) << 20) + 100;
  char* first = base + (SIZE_T(3) << 20);
  EXPECT_EQ(VirtualAlloc(start, 5000, MEM_COMMIT, PAGE_READWRITE), first) << "the first page's start";
  EXPECT_EQ(first[0], 0);
  // Byte 8191, the last of the second page: whole pages are committed, even though the request
  // ended at 5099.
  EXPECT_EQ(first[2 * page - 1], 0);
  start[0] = 7;
  // Covers the first page again, where start[0] lies, to show that a repeated commit does not zero
  // the page.
  EXPECT_EQ(VirtualAlloc(first, page, MEM_COMMIT, PAGE_READWRITE), first);
  EXPECT_EQ(start[0], 7) << "committed again, kept";
  // One byte is enough to commit the page that holds it, so the address returned is one page below
  // the end.
  EXPECT_EQ(VirtualAlloc(base + size - 1, 1, MEM_COMMIT, PAGE_READWRITE), base + size - page)
      << "the last page";
  EXPECT_EQ(VirtualAlloc(base + size, 1, MEM_COMMIT, PAGE_READWRITE), nullptr) << "past the end";
  // Starts inside and ends one byte outside. The whole range must fit in the reservation, so
  // nothing is committed for the part that does fit.
  EXPECT_EQ(VirtualAlloc(base + size - 1, 2, MEM_COMMIT, PAGE_READWRITE), nullptr) << "across the end";
  EXPECT_EQ(VirtualAlloc(base - page, 1, MEM_COMMIT, PAGE_READWRITE), nullptr) << "before the start";
  EXPECT_EQ(VirtualFree(first, 0, MEM_RELEASE), FALSE) << "not the reservation's address";
  EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), TRUE);
  // The address was valid a moment ago, but with the reservation gone there is nothing left to
  // commit into.
  EXPECT_EQ(VirtualAlloc(first, page, MEM_COMMIT, PAGE_READWRITE), nullptr) << "released";

  // Holds an offset and not a pointer, because the child process makes a reservation of its own,
  // which may lie at another address.
  struct Touch {
    const char* label;
    SIZE_T offset;  // from the reservation's start
  };
  // Around the committed pages [3 MiB, 3 MiB + 2 pages), and a page committed
  // inaccessible.
  const Touch faults[] = {
      {"never committed", 0},
      {"the page before", (SIZE_T(3) << 20) - 1},
      {"the page after", (SIZE_T(3) << 20) + 2 * page},
      {"committed inaccessible", SIZE_T(5) << 20},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Touch& touch : faults) {
    SCOPED_TRACE(touch.label);
    // The child repeats the reservation and both commits before touching one byte. Only that last
    // write is expected to kill it, so each label needs its own run.
    EXPECT_DEATH(
        {
          char* reserved = static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
          VirtualAlloc(reserved + (SIZE_T(3) << 20) + 100, 5000, MEM_COMMIT, PAGE_READWRITE);
          VirtualAlloc(reserved + (SIZE_T(5) << 20), 1, MEM_COMMIT, PAGE_NOACCESS);
          reinterpret_cast<volatile char*>(reserved)[touch.offset] = 1;
        },
        "");
  }
}

// Data files are found as Windows finds them: each part of the path whatever
// its case, with either slash, and never a folder.
TEST(PortFiles, SharedOpenFindsNamesWhateverTheirCase) {
  const std::string dir = vt::MakeScratchDir("port_files");
  // The folder is in mixed case and the picture in capitals, so a request in small letters has to
  // be matched at both levels of the path.
  std::filesystem::create_directories(dir + "/data/Textures");
  vt::WriteFile(dir + "/data/Textures/WALL.BMP", "wall");
  vt::WriteFile(dir + "/data/world.txt", "world");
  // The names asked for are relative, so the scratch folder must be the current one while the
  // cases run.
  vt::ScopedChdir here(dir);
  struct Case {
    const char* asked;
    const char* found;  // contents, or null when it must not open
  };
  const Case cases[] = {
      {"data/Textures/WALL.BMP", "wall"},
      {"data/textures/wall.bmp", "wall"},
      {"DATA/TEXTURES/Wall.Bmp", "wall"},
      {"data\\textures\\WALL.BMP", "wall"},
      {"Data/World.TXT", "world"},
      {"data/textures/WALL.BMP ", "wall"},  // trailing dots and spaces are dropped
      {"data/textures/wall.bmp. .", "wall"},
      {"data/textures/DOOR.BMP", nullptr},
      {"data/textures/", nullptr},
      {"data/Textures", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    FILE* file = _fsopen(c.asked, "rb", _SH_DENYNO);
    // Checks both directions: a file that should be found must open, and a missing one, a folder
    // or an empty name must not.
    ASSERT_EQ(file != nullptr, c.found != nullptr);
    // Also keeps the null in found away from strlen below.
    if (file == nullptr) continue;
    // Zeroed, and one byte longer than the most that fread may store, so the text always ends in a
    // null for the string comparison.
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof(text) - 1, file), std::strlen(c.found));
    EXPECT_STREQ(text, c.found);
    std::fclose(file);
  }
}

// Opening never waits, whatever the name holds, and the file's type tells
// the game's data apart from FIFOs and devices.
TEST(PortFiles, OpeningNeverWaitsAndTheFileTypeIsKnown) {
  const std::string dir = vt::MakeScratchDir("port_file_types");
  vt::WriteFile(dir + "/plain", "x");
  // Nobody ever opens this FIFO for writing. An ordinary blocking open for reading would wait for
  // a writer, so an implementation that waits hangs here.
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  struct Case {
    std::string path;
    DWORD type;
  };
  const Case cases[] = {
      {dir + "/plain", FILE_TYPE_DISK},
      {dir + "/fifo", FILE_TYPE_PIPE},
      {"/dev/zero", FILE_TYPE_CHAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FILE* file = _fsopen(c.path.c_str(), "rb", _SH_DENYNO);
    ASSERT_NE(file, nullptr);
    // The type is read from the opened file, going from the stream to its descriptor and then to
    // the handle, and not from the path, so it describes exactly what was opened.
    EXPECT_EQ(GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))), c.type);
    std::fclose(file);
  }
  // An invalid descriptor must pass through both calls and come out as unknown.
  EXPECT_EQ(GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(-1))), DWORD(FILE_TYPE_UNKNOWN));
}

// With no display to reach, the port must fail the window instead of
// letting SDL fall back to an offscreen driver where the game would run
// unseen; the boxes then print instead of blocking.
TEST(PortWithoutAnyDisplay, WindowsFailAndBoxesPrint) {
  vt::ResetGameState();
  // All three go, because either display variable could lead to a real screen and the driver
  // variable could choose one that needs none.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  // The tests above open their windows without a display; here that has to be off, so that the
  // failure of a real attempt is seen.
  vl::SetHeadless(false);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Recorder;
  wc.lpszClassName = "NoDisplay";
  ASSERT_NE(RegisterClassA(&wc), 0);
  // One plain line names the cause before anything else is said.
  testing::internal::CaptureStderr();
  EXPECT_EQ(CreateWindowExA(0, "NoDisplay", "unseen", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                            nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // The message opens with the program's name without its folder, so the expected text is built at
  // run time and does not depend on what the test binary is called.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string(program_invocation_short_name) +
                ": no display to open a window on: DISPLAY is not set (nor WAYLAND_DISPLAY)\n");
  testing::internal::CaptureStderr();
  // Nobody can answer, so the question gives IDNO at once. The capture is separate from the first,
  // which shows that the window's error line is not printed again here.
  EXPECT_EQ(MessageBoxA(nullptr, "Schermo intero?", "Start FullScreen?", MB_YESNO), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Start FullScreen?: Schermo intero?\n");
  vt::ResetGameState();
}

}  // namespace
