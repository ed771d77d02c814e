// Where the decoders' boxes find their owner window.
#include "world/message_owner.h"

namespace {
WindowSource s_source = nullptr;
}  // namespace

void SetMessageOwnerSource(WindowSource source) { s_source = source; }

HWND MessageOwner() { return s_source != nullptr ? s_source() : NULL; }
