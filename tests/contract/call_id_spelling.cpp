// Compiled, never run: a forced failure names its call by id, so a
// misspelled call stops the build instead of injecting nothing. The
// call_ids tests compile it as written and with the name misspelled.
#include "core/test_controls.h"

void FailTheWindow() {
#ifdef VELLAMOR_MISSPELL
  vl::FailCall(vl::CallId::CreateWindowExAA, 1);
#else
  vl::FailCall(vl::CallId::CreateWindowExA, 1);
#endif
}
