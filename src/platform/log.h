#pragma once
// The log output for diagnostic lines. Lines go to stderr by default; tests capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Where lines go with no sink set.
    static void toStderr(LogLevel level, std::string_view line);
};

// Collects log lines while it lives (for tests), restoring the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(std::string_view part) const;
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink previous_;
};

// Shows every line logged while it lives to a watcher, which says whether the line goes on to
// where lines went before (stderr when no sink was set); the previous sink comes back afterwards.
class LogTap {
public:
    using Watcher = std::function<bool(LogLevel, std::string_view)>;
    explicit LogTap(Watcher watcher);
    ~LogTap();
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;

private:
    Log::Sink previous_;
};

} // namespace pp
