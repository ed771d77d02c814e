// A window made the way the game makes its own, whose procedure records the
// messages the game's procedure acts on and answers them as the game does.
#ifndef VELLAMOR_TESTS_CONTRACT_TEST_WINDOW_H
#define VELLAMOR_TESTS_CONTRACT_TEST_WINDOW_H

#include <functional>
#include <vector>

#include "win32_api.h"

namespace contract {

struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  SHORT keyState;  // for key messages: GetKeyState of that key inside the procedure
};

extern const char kTestClass[];
// Every recorded message of every test window, oldest first.
std::vector<SeenMessage>& Seen();

ATOM RegisterTestClass();

// Creates a hidden window of the test class whose client area is width by
// height, by the same steps as the game window. Null on failure.
HWND CreateTestWindow(const char* title, DWORD style, DWORD exStyle, int width, int height);

// Shows, raises and focuses the window, then handles messages until it has
// been activated; false if that does not happen within a few seconds.
bool ShowAndActivate(HWND wnd);

// Handles the thread's messages until done() holds; false on timeout.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// The first recorded message of that kind, or null.
const SeenMessage* FindSeen(UINT message, WPARAM wParam);

}  // namespace contract

#endif  // VELLAMOR_TESTS_CONTRACT_TEST_WINDOW_H
