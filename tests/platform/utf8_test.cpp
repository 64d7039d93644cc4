#include "platform/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

// Whole code points only: invalid bytes (a stray continuation, an overlong form, a surrogate, a
// sequence cut off at the end) are skipped and never split a neighbour.
TEST(Utf8, CodePointsAreWholeAndInvalidBytesSkipped) {
    struct Case {
        std::string text;
        std::vector<std::string> points;
    };
    for (const Case& c :
         {Case{"Zo\xC3\xAB", {"Z", "o", "\xC3\xAB"}}, Case{"\xF0\x9F\x99\x82!", {"\xF0\x9F\x99\x82", "!"}},
          Case{"a\x80"
               "b",
               {"a", "b"}},
          Case{"\xC0\xAFx", {"x"}}, Case{"\xED\xA0\x80y", {"y"}}, Case{"ok\xE2\x82", {"o", "k"}},
          Case{"", {}}}) {
        std::vector<std::string> got;
        for (std::string_view cp : Utf8CodePoints(c.text))
            got.emplace_back(cp);
        EXPECT_EQ(got, c.points) << c.text;
    }
    EXPECT_EQ(utf8CodePoints("Zo\xC3\xAB\xF0\x9F\x99\x82"), 4u);
    EXPECT_EQ(utf8Decode("\xC3\xAB"), U'\u00EB');
    EXPECT_EQ(utf8Decode("\xE3\x80\x80"), U'\u3000');
    EXPECT_EQ(utf8Decode("\xF0\x9F\x99\x82"), U'\U0001F642');
}

} // namespace
} // namespace pp
