// The driver on Windows: keys go in through SendInput, as a user's would,
// and page faults arrive at a vectored exception handler.
#include "driver.h"

namespace contract {
namespace {

void SendKey(int vk, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  // The virtual key decides which key is pressed, since KEYEVENTF_SCANCODE is not set; the scan
  // code only goes along with it.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  // The arrows are extended keys; without the flag they would be the keypad's.
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) {
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  SendInput(1, &input, sizeof input);
}

HWND VisibleWindowTitled(const char* title) {
  HWND wnd = FindWindowA(nullptr, title);
  return wnd != nullptr && IsWindowVisible(wnd) ? wnd : nullptr;
}

volatile char* g_faultPage = nullptr;
volatile LONG g_faults = 0;

// Runs inside the access that faulted. For an access violation, ExceptionInformation[0] tells the
// kind of access and [1] the address, hence the check for two parameters.
LONG CALLBACK OnFault(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  volatile char* at = reinterpret_cast<volatile char*>(record->ExceptionInformation[1]);
  // The range is half open: with 4096-byte pages, offset 4095 is handled here and offset 4096 goes
  // on to the next handler.
  if (g_faultPage == nullptr || at < g_faultPage || at >= g_faultPage + PageSize()) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  ++g_faults;
  // The commit must come before execution continues, because the same instruction runs again and
  // would fault forever on a page still uncommitted.
  if (VirtualAlloc(const_cast<char*>(g_faultPage), PageSize(), MEM_COMMIT, PAGE_READWRITE) ==
      nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void KeyDown(int vk) { SendKey(vk, true); }
void KeyUp(int vk) { SendKey(vk, false); }
void PressKey(int vk) {
  SendKey(vk, true);
  SendKey(vk, false);
}

// Only the sleeps count towards the timeout: 120 looks at 0, 50 and 100, then gives up; 0 never
// looks.
bool FocusWindowTitled(const char* title, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    HWND wnd = VisibleWindowTitled(title);
    if (wnd != nullptr) {
      SetForegroundWindow(wnd);
      return true;
    }
    SleepMs(50);
  }
  return false;
}

bool WindowTitledExists(const char* title) { return VisibleWindowTitled(title) != nullptr; }

void SleepMs(int ms) { Sleep(static_cast<DWORD>(ms)); }

// Wine's ntdll exports wine_get_version; the one in Windows does not.
bool UnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Page and count are set before the handler goes in, as it reads both; the 1 puts it ahead of
// handlers already registered. The shared globals allow one call at a time.
int FaultsWhileTouching(volatile char* page, void (*touch)(volatile char* page)) {
  g_faultPage = page;
  g_faults = 0;
  void* handler = AddVectoredExceptionHandler(1, OnFault);
  touch(page);
  RemoveVectoredExceptionHandler(handler);
  g_faultPage = nullptr;
  return static_cast<int>(g_faults);
}

SIZE_T PageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

}  // namespace contract
