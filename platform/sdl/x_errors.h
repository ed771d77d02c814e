// What the platform does when Xlib reports an error: a lost server ends the
// process at once, a failed request is not a reason to end it.
#ifndef VELLAMOR_PLATFORM_X_ERRORS_H
#define VELLAMOR_PLATFORM_X_ERRORS_H

namespace vl {
namespace internal {

// Before the first X connection; again once SDL video is up, since SDL puts
// its own protocol-error handler in front (see x_errors.cpp).
void InstallXErrorHandlers();

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_X_ERRORS_H
