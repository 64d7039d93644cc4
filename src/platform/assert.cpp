#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace pp {

void assertionFailed(const char* condition, const char* what, const char* file, int line) {
    // Straight to stderr: a log sink set by a test must not swallow the reason for the abort.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace pp
