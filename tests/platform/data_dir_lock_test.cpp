// One copy of the game per data folder: the lock is exclusive, and it goes with its holder however
// that ends, a kill included.
#include "platform/data_dir_lock.h"
#include "support/temp_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pp {
namespace {

using State = DataDirLock::State;

TEST(DataDirLock, OneHolderAtATimeAndAKilledHolderLetsGo) {
    test::TempFolder folder;
    const auto dir = folder.path / "deep" / "data";
    {
        DataDirLock first(dir);
        EXPECT_EQ(first.state(), State::Held) << first.error();
        DataDirLock second(dir);
        EXPECT_EQ(second.state(), State::Taken);
        EXPECT_NE(second.error().find((dir / "instance.lock").string()), std::string::npos) << second.error();
        EXPECT_EQ(DataDirLock(folder.path).state(), State::Held) << "another folder is free";
    }
    EXPECT_EQ(DataDirLock(dir).state(), State::Held) << "let go with its holder";

    // Another process holds it until it is killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataDirLock held(dir);
        char ok = held.state() == State::Held ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_EQ(DataDirLock(dir).state(), State::Taken);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataDirLock(dir).state(), State::Held);
    close(ready[0]);
    close(ready[1]);
}

TEST(DataDirLock, AFolderThatCannotBeMadeIsUnavailableNotTaken) {
    test::TempFolder folder;
    std::ofstream(folder.path / "file") << "a file where the folder should be";
    DataDirLock lock(folder.path / "file" / "data");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_FALSE(lock.error().empty());
}

} // namespace
} // namespace pp
