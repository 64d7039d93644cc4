/*
 * Turns a request to open an address or a file into a started program. Services forwards to its
 * opener and refuses when there is none. UrlOpener then checks the request: a web address must
 * pass isWebAddress, a file must exist and is rewritten by fileAddress. What passes goes to the
 * virtual start(), which on the desktop reaches spawnProgram. Refusals are logged as warnings and
 * failed starts as errors, with the address made printable first.
 */
#include "platform/services.h"

#include "platform/log.h"

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pp {

namespace {
// Only text is lowered, and only A to Z, so prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear in a log line: control bytes escaped, long ones shortened.
std::string printable(std::string_view address) {
    // Counts input bytes before escaping, so the result can be longer than 200 characters.
    constexpr size_t limit = 200;
    std::string out;
    // Unsigned, so that c >> 4 stays within 0..15 as an index. Byte 0x1b gives hex[1] and hex[11],
    // written as \x1b; bytes from 0x80 up pass unchanged.
    for (unsigned char c : address.substr(0, limit)) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (address.size() > limit) out += "...";
    return out;
}

// Children we started and have not yet collected; collecting them keeps them from lingering as
// zombies for the rest of the run. Without a wait here, the game never blocks on a browser.
std::vector<pid_t>& unreapedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void reapFinishedChildren() {
    auto& children = unreapedChildren();
    // With WNOHANG, waitpid returns 0 while the child still runs, which keeps it listed. Its pid
    // (now collected) or -1 (nothing to wait for) drops it.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
} // namespace

bool isWebAddress(std::string_view address) {
    size_t schemeLength = 0;
    if (startsWithIgnoringCase(address, "https://"))
        schemeLength = 8;
    else if (startsWithIgnoringCase(address, "http://"))
        schemeLength = 7;
    else
        return false;
    if (address.size() == schemeLength) return false;
    // Bytes above 0x7f are accepted, so unescaped UTF-8 passes.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::openAddress(std::string_view address) {
    if (!isWebAddress(address)) {
        Log::warning("refused to open \"" + printable(address) +
                     "\": only http and https addresses are opened");
        return false;
    }
    if (start(std::string(address))) return true;
    Log::error("could not open \"" + printable(address) + "\"");
    return false;
}

std::string fileAddress(const std::filesystem::path& absolute) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolute.generic_string()) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool UrlOpener::openFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        Log::warning("refused to open \"" + printable(file.string()) + "\": no such file");
        return false;
    }
    // Goes straight to start(), since openAddress would refuse the file scheme. Normalising
    // removes "." and ".." by text alone.
    std::string address = fileAddress(absolute.lexically_normal());
    if (start(address)) return true;
    Log::error("could not open \"" + printable(address) + "\"");
    return false;
}

bool Services::openFile(const std::filesystem::path& file) const {
    if (!opener) {
        Log::warning("refused to open \"" + printable(file.string()) +
                     "\": no address opener on this device");
        return false;
    }
    return opener->openFile(file);
}

bool Services::openAddress(std::string_view address) const {
    if (!opener) {
        Log::warning("refused to open \"" + printable(address) + "\": no address opener on this device");
        return false;
    }
    return opener->openAddress(address);
}

bool spawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Finished children are collected only here, so one may stay uncollected until the next
    // program is started.
    reapFinishedChildren();
    // These pointers borrow argv's strings, which outlive the call; the closing null marks the end
    // of the list.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child starts with default signal handling and nothing blocked, whatever the game set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default set take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so strerror gets rc, not errno. Success says
    // nothing of how the program later ends.
    if (rc != 0) {
        Log::error("could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    unreapedChildren().push_back(pid);
    return true;
}

} // namespace pp
