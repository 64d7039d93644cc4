/*
 * Sends every diagnostic line to one process-wide sink, or to stderr while that sink is empty. A
 * capture or a tap swaps itself in when constructed and puts the earlier sink back when destroyed,
 * so nested ones must end in the reverse order of their creation.
 */
#include "platform/log.h"

#include <cstdio>

namespace pp {
namespace {
Log::Sink& sink() {
    // Built on first use, so code that logs during static initialisation already finds it ready.
    static Log::Sink s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log::write(LogLevel level, std::string_view line) {
    if (sink()) {
        sink()(level, line);
        return;
    }
    toStderr(level, line);
}

void Log::toStderr(LogLevel level, std::string_view line) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture() {
    previous_ =
        Log::setSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view part) const {
    for (const auto& [level, line] : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

LogTap::LogTap(Watcher watcher) {
    // The sink holds this object's address, so the tap must stay where it is while installed.
    previous_ = Log::setSink([this, watcher = std::move(watcher)](LogLevel level, std::string_view line) {
        if (!watcher(level, line)) return;
        if (previous_) {
            previous_(level, line);
        } else {
            Log::toStderr(level, line);
        }
    });
}

LogTap::~LogTap() {
    Log::setSink(std::move(previous_));
}

} // namespace pp
