#pragma once
// Caps the size of every file this process writes, as a full disk would, while it lives: a write
// that would grow a file fails with EFBIG (the signal it would raise is ignored meanwhile).
#include <signal.h>
#include <sys/resource.h>

namespace pp::test {

class FileSizeCap {
public:
    FileSizeCap() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit cap = old_;
        cap.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit old_{};
    sighandler_t oldSignal_{};
};

} // namespace pp::test
