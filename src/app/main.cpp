#include "app/app.h"

#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded on short-lived worker threads, and each would get a malloc arena of its
    // own that keeps what it freed resident (2 MB of a session's peak). One arena serves them all;
    // they allocate a few large buffers each, so they hardly wait for it.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return pp::runApp(args);
}
