// The sanitizer build of these tests and the system's graphics libraries. The GL driver that a
// window loads is unloaded again when the window closes, and the blocks its globals still hold
// would then look leaked; kept loaded, they are plainly reachable. The session-bus library keeps
// one connection for the life of the process, which is its own affair.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <initializer_list>

namespace {
struct KeepGraphicsLoaded {
    KeepGraphicsLoaded() {
        for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE); // a library that is not there is simply not needed
    }
} keepGraphicsLoaded;
} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
