// What the behaviour cases need from outside the interface they test: a
// user at the keyboard, the windows on the screen by title, and a way to
// see a page fault. Each system has its own small implementation
// (driver_linux.cpp, driver_windows.cpp); the cases are shared.
#ifndef VELLAMOR_TESTS_CONTRACT_DRIVER_H
#define VELLAMOR_TESTS_CONTRACT_DRIVER_H

#include "win32_api.h"

namespace contract {

// Key presses through the system's own input path, so they reach the window
// that has the keyboard focus as a user's would. Each returns once the
// system has taken the event.
void KeyDown(int vk);
void KeyUp(int vk);
void PressKey(int vk);

// Waits until a visible top-level window titled exactly `title` exists and
// gives it the keyboard focus. False when none appears within `timeoutMs`.
bool FocusWindowTitled(const char* title, int timeoutMs);
bool WindowTitledExists(const char* title);

void SleepMs(int ms);

// True when the Windows build runs under Wine rather than Windows.
bool UnderWine();

// Calls touch(page); a fault on `page` counts one, commits the page with
// VirtualAlloc (MEM_COMMIT, PAGE_READWRITE) and lets the access run again.
// Returns the number of faults taken.
int FaultsWhileTouching(volatile char* page, void (*touch)(volatile char* page));

SIZE_T PageSize();

}  // namespace contract

#endif  // VELLAMOR_TESTS_CONTRACT_DRIVER_H
