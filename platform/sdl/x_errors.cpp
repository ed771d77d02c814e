// Xlib's error handlers for every connection of the process. Xlib's own
// defaults call exit(), which runs atexit handlers that talk to the dead or
// shared connection and can spin there for ever.
#include "x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

namespace vl {
namespace {

// The server is gone. A changed display mode belonged to that server and
// went with it, so nothing is left to restore; exit handlers would only
// talk to the closed connection.
int OnIoError(Display*) { _exit(1); }

// A failed request leaves the connection usable. Requests on windows that
// another client has just destroyed are expected; anything else is a fault
// worth seeing, but not one to end the game for.
int OnProtocolError(Display*, XErrorEvent* event) {
  switch (event->error_code) {
    case BadWindow:
    case BadDrawable:
      return 0;
    default:
      std::fprintf(stderr, "X request %u.%u failed with error %u\n", event->request_code,
                   event->minor_code, event->error_code);
      return 0;
  }
}

}  // namespace

namespace internal {

// SDL's handler restores the desktop mode on the first failed request and
// then hands on to the one it found, expecting that one to end the process;
// ours goes on, so SDL's must not stand in front of it.
void InstallXErrorHandlers() {
  XSetIOErrorHandler(OnIoError);
  XSetErrorHandler(OnProtocolError);
}

}  // namespace internal
}  // namespace vl
