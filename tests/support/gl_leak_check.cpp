// Built into the GL test suite only. Mesa's driver keeps a one-time allocation in a module it
// unloads before the leak check runs, so no suppression can name it: these tests, and the game
// they start offscreen, run without leak checking. Every other sanitizer check stays on.
#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
// The programs the tests start read the option from the environment instead.
const bool kChildrenToo = setenv("ASAN_OPTIONS", "detect_leaks=0", 0) == 0;
}  // namespace
