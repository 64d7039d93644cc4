/*
 * Checks which addresses and files reach an opener and which are refused, without launching a
 * browser. RecordingUrlOpener keeps what it was asked to open, and XdgUrlOpener is given a
 * function that notes the command instead of starting it. The tests compare the returned bool with
 * what was recorded and with the lines in LogCapture, which has to exist before the calls whose
 * refusals it counts.
 */
#include "platform/log.h"
#include "platform/services.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

TEST(UrlOpener, OnlyWebAddressesAreOpened) {
    // The scheme is accepted in upper, lower or mixed case, and the address is passed on exactly
    // as written, which the comparison of opened below relies on.
    const char* opened[] = {"http://example.com", "https://example.com/a?b=c&d=e#f", "HTTPS://Example.com",
                            "HtTp://x", "https://play.example/store/apps/details?id=com.pouchparlor.game"};
    // Most are near misses: a scheme with no host, a single slash, a longer scheme that starts
    // with http, a leading space or dash, or white space inside the address.
    const char* refused[] = {"",
                             "http://",
                             "https://",
                             "ftp://example.com",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "mailto:a@example.com",
                             "httpx://example.com",
                             "http:/example.com",
                             " https://example.com",
                             "https://example.com/a b",
                             "https://example.com\n--new-window",
                             "-https://example.com",
                             "//example.com",
                             "market://details?id=com.pouchparlor.game",
                             "https://exa\tmple.com"};
    RecordingUrlOpener opener;
    LogCapture log;
    for (const char* address : opened)
        EXPECT_TRUE(opener.openAddress(address)) << address;
    for (const char* address : refused)
        EXPECT_FALSE(opener.openAddress(address)) << address;
    EXPECT_EQ(opener.opened, std::vector<std::string>(std::begin(opened), std::end(opened)));
    EXPECT_EQ(log.lines.size(), std::size(refused)); // one line per refusal
    EXPECT_TRUE(log.contains("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("https://example.com\\x0a--new-window")); // a control byte is not written raw
}

TEST(UrlOpener, XdgOpenGetsTheAddressAsItsOneArgument) {
    std::vector<std::vector<std::string>> started;
    bool canStart = true;
    // The result says whether the program started, and openAddress hands it on. canStart is
    // captured by reference, so the test can make later starts fail.
    XdgUrlOpener opener([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return canStart;
    });
    // Full of characters a shell would act on. They must arrive unchanged in a single element of
    // the argument list.
    const std::string tricky = "https://example.com/?q=a;b|c&d=$(id)`id`'\"";
    EXPECT_TRUE(opener.openAddress(tricky));
    EXPECT_FALSE(opener.openAddress("file:///etc/passwd"));
    // One start for two calls: the file address was refused before the start function was reached.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", tricky}));

    canStart = false;
    LogCapture log;
    // The address itself is acceptable; the call returns false because the start failed, and the
    // log names the address.
    EXPECT_FALSE(opener.openAddress("https://example.com"));
    EXPECT_TRUE(log.contains("https://example.com"));
}

TEST(Services, OpensThroughItsOpenerAndRefusesWithoutOne) {
    RecordingUrlOpener opener;
    Services services{&opener, "com.example.app"};
    const std::string details = "https://play.example/store/apps/details?id=";
    EXPECT_TRUE(services.openAddress(details + services.appIdentifier));
    EXPECT_EQ(opener.opened, std::vector<std::string>{details + "com.example.app"});

    LogCapture log;
    // A default Services has no opener. Both calls must return false and log one line each instead
    // of using a null pointer.
    EXPECT_FALSE(Services{}.openAddress("https://example.com"));
    EXPECT_FALSE(Services{}.openFile("/etc/hostname"));
    EXPECT_EQ(log.lines.size(), 2u);
}

// A page shipped with the game opens as the file:// address of its absolute path, encoded so that
// no byte of the name can end the address or start another argument; anything but a regular file
// that exists is refused.
TEST(UrlOpener, OpensAShippedFileByItsEncodedAbsolutePath) {
    test::TempFolder folder("pp-page");
    std::filesystem::path page = folder.path / "our page #1 %.html";
    // The temporary stream closes at the end of this statement, so the page is complete on disk
    // before it is opened.
    std::ofstream(page) << "<p>hi</p>";
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.openFile(page));
    ASSERT_EQ(opener.opened.size(), 1u);
    // Space, # and % become %20, %23 and %25. Left as they are, # would begin a fragment and % an
    // escape. The folder part goes through fileAddress because its path is known only at run time.
    EXPECT_EQ(opener.opened[0], fileAddress(folder.path) + "/our%20page%20%231%20%25.html");
    EXPECT_EQ(opener.opened[0].rfind("file:///", 0), 0u);

    LogCapture log;
    EXPECT_FALSE(opener.openFile(folder.path / "missing.html"));
    // The folder exists but is not a regular file, so it is refused like the missing page.
    EXPECT_FALSE(opener.openFile(folder.path));
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
} // namespace pp
