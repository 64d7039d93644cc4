#pragma once
// Device services: opening a web address outside the game, and the installed app's identifier.
//
// Only web addresses are opened: "http://" or "https://" (the scheme in any case) followed by
// something, with no spaces or control characters. Anything else (file:, javascript:, a bare path,
// an option-like "-x") is refused with a log line, because the address may come from outside the
// game and the desktop opener would act on other schemes too. A page that ships with the game (the
// privacy policy on the desktop) is opened by its file instead, which openFile turns into a file://
// address; the game names that file itself, never an address from outside.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

bool isWebAddress(std::string_view address);

// Opens addresses. openAddress checks the address and hands a web address to start(); realisations
// say only how it is started.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns whether the address was handed on; the game goes on running meanwhile.
    bool openAddress(std::string_view address);
    // Opens an existing regular file as the file:// address of its absolute path, every byte but
    // the unreserved ones and '/' percent-encoded. Returns whether it was handed on.
    bool openFile(const std::filesystem::path& file);

protected:
    virtual bool start(const std::string& address) = 0;
};

// Starts a program with exactly these arguments (argv[0] is the program, looked up in PATH),
// without a shell and without waiting for it. Returns whether it was started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
bool spawnProgram(const std::vector<std::string>& argv); // posix_spawnp

// The desktop opener: runs `xdg-open <address>`, the address as one argument.
class XdgUrlOpener final : public UrlOpener {
public:
    explicit XdgUrlOpener(Spawner spawner = spawnProgram) : spawner_(std::move(spawner)) {}

protected:
    bool start(const std::string& address) override { return spawner_({"xdg-open", address}); }

private:
    Spawner spawner_;
};

// For tests and headless runs: remembers the addresses it was asked to open.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool start(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// The services the game reaches through one place.
struct Services {
    UrlOpener* opener = nullptr; // not owned; none refuses every address
    std::string appIdentifier;   // the installed app's package name; empty while unknown

    bool openAddress(std::string_view address) const;
    bool openFile(const std::filesystem::path& file) const;
};

// The file:// address of an absolute path, percent-encoded as openFile hands it on.
std::string fileAddress(const std::filesystem::path& absolute);

} // namespace pp
