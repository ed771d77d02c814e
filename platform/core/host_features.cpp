// The host features over the services' own settings (the no-display switch
// is the backend choice's, in backend_choice.cpp).
#include "host_features.h"

#include "platform_internal.h"

namespace vl {

void SetMessageBoxesToStderr(bool toStderr) { internal::SetBoxesToStderr(toStderr); }
void SetKeyDown(int virtKey, bool down) { internal::SetKeyDown(virtKey, down); }
void SetCursor(int x, int y) { internal::PlaceCursor(x, y); }

}  // namespace vl
