// Temporary stand-ins for the sound and font services until they land.
#include "layer_internal.h"
#include "test_controls.h"
#include "win32_api.h"

BOOL sndPlaySoundA(LPCSTR, UINT) { return FALSE; }
HFONT CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR) { return nullptr; }
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return nullptr; }
BOOL DeleteObject(HGDIOBJ) { return TRUE; }
BOOL wglUseFontBitmapsA(HDC, DWORD, DWORD, DWORD) { return FALSE; }

namespace vl {
SoundRequest LastSoundRequest() { return SoundRequest{}; }
namespace internal {
void ResetSound() {}
void ResetFonts() {}
}  // namespace internal
}  // namespace vl
