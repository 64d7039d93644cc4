#pragma once
// One copy of the game per data folder. Two copies on one folder would each keep the balance in
// memory and overwrite each other's saves, so the program holds an exclusive lock on the folder
// (flock on the file instance.lock in it) for as long as it runs. The lock belongs to the open
// file, so it goes with the process however it ends, a kill included: nothing is left to clean up.
//
//   DataDirLock lock(dir);
//   if (lock.state() == DataDirLock::State::Taken) ...   // another copy runs on dir
//
// Weighed against a file that exists while the game runs (a pid file): that one outlives a crash
// and needs a guess whether its owner still lives; flock needs none.
#include <filesystem>
#include <string>
#include <string_view>

namespace pp {

class DataDirLock {
public:
    enum class State {
        Held,        // this process has the folder
        Taken,       // another process holds it
        Unavailable, // no lock file can be had (a folder that cannot be made or written, say)
    };
    static constexpr std::string_view fileName = "instance.lock";

    // Makes dir when it is missing, then tries the lock without waiting.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock(); // lets the folder go
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; } // why, when not Held

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

} // namespace pp
