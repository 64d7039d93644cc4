#pragma once
// Makes a file, and optionally its folder, read-only while it lives, as a player's copied or
// locked-down saved game would be. The checks of permission bits hold for root too: this thread
// drops its power to override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) meanwhile.
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pp::test {

class ReadOnly {
public:
    explicit ReadOnly(std::filesystem::path file, bool folderToo)
        : file_(std::move(file)), folderToo_(folderToo) {
        namespace fs = std::filesystem;
        fs::permissions(file_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (folderToo_)
            fs::permissions(file_.parent_path(),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, caps_) != 0) return;
        __user_cap_data_struct lowered[2] = {caps_[0], caps_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ReadOnly() {
        namespace fs = std::filesystem;
        if (lowered_) syscall(SYS_capset, &header_, caps_);
        const auto writable = fs::perms::owner_write;
        std::error_code ec;
        if (folderToo_) fs::permissions(file_.parent_path(), writable, fs::perm_options::add, ec);
        fs::permissions(file_, writable, fs::perm_options::add, ec);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // Whether the file really cannot be written now (false where this thread could not give up
    // its override, in a sandbox that forbids it, say: a test then has nothing to show).
    bool holds() const { return faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0; }

private:
    std::filesystem::path file_;
    bool folderToo_ = false;
    __user_cap_header_struct header_{};
    __user_cap_data_struct caps_[2]{};
    bool lowered_ = false;
};

} // namespace pp::test
