// The layers, checked: every #include in src/, tests/, bench/ and tools/ is held against the table
// below, so an include that crosses a layer the wrong way fails ctest naming its file, line and rule.
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace pp {
namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string_view>;

// Folders from the repository root, and the libraries whose headers only some layers see.
constexpr std::string_view app = "src/app/", content = "src/content/";
constexpr std::string_view ads = "src/ads/", shell = "src/shell/";
const Folders upperGame = {"src/economy/", "src/shop/", "src/casemaking/", "src/workshop/",
                           "src/competition/"};
constexpr std::string_view platform = "src/platform/", headless = "src/platform/headless/",
                           sdl = "src/platform/sdl/";
constexpr std::string_view testSupport = "tests/support/";
constexpr std::string_view sdlLib = "<SDL", box2dLib = "<box2d/", sqliteLib = "<sqlite3.h>";

Folders operator+(Folders a, const Folders& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Folders game = Folders{ads, shell} + upperGame;
const Folders engine = {platform, headless};

// A file belongs to the longest folder of the table its path starts with, and may include its own
// folder and what the rule lists. An include outside every folder (the standard library, GoogleTest)
// is not checked.
struct Rule {
    Folders folders;
    Folders mayInclude;
    std::string_view why;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {{app}, Folders{content} + game + engine + Folders{sdl}, "the program chooses the realisation"},
        {{content}, game + Folders{platform}, "content builds on the game, never on the program"},
        {upperGame, upperGame + Folders{shell, ads, platform}, "the upper game folders sit on shell"},
        {{shell}, {ads, platform}, "shell sits on ads, below the rest of the game"},
        {{ads}, {platform}, "ads is the bottom of the game"},
        {{headless}, {platform}, "a realisation of the engine"},
        {{sdl}, {platform, sdlLib}, "the desktop realisation: the only layer that sees SDL"},
        {{platform}, {box2dLib, sqliteLib}, "the engine knows neither the game nor a realisation"},
        // The store's tests damage its file with SQLite itself.
        {{"tests/platform/"},
         {platform, headless, testSupport, sqliteLib},
         "the engine's tests see the engine"},
        // The crash driver checks the store's file after each kill with SQLite itself.
        {{"tests/crash/"}, {platform, headless, testSupport, sqliteLib}, "the crash driver"},
        {{"tests/sdl/"},
         Folders{app, content} + game + engine + Folders{sdl, testSupport, sdlLib},
         "the desktop realisation's tests"},
        {{testSupport}, {platform}, "helpers shared by the tests"},
        {{"tests/tools/"}, {"tools/"}, "the asset builders' tests"},
        {{"tests/"}, Folders{app, content} + game + engine + Folders{testSupport}, "headless tests"},
        // A benchmark is a program like app: it may draw frames with the desktop renderer.
        {{"bench/"}, Folders{app, content} + game + engine + Folders{sdl}, "benchmarks are programs"},
        {{"tools/"}, {}, "the asset builders stand apart from the game"},
    };
    return table;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The rule of the longest folder path starts with, and that folder; null when none.
const Rule* ruleOf(std::string_view path, std::string_view& folder) {
    const Rule* found = nullptr;
    folder = {};
    for (const Rule& r : rules())
        for (std::string_view f : r.folders)
            if (startsWith(path, f) && f.size() > folder.size()) {
                found = &r;
                folder = f;
            }
    return found;
}

// The layer an include names: its folder in the table, a library, or empty (not checked).
std::string_view layerOf(std::string_view target) {
    for (std::string_view lib : {sdlLib, box2dLib, sqliteLib})
        if (startsWith(target, lib)) return lib;
    std::string_view folder;
    ruleOf(target, folder);
    return folder;
}

std::string joined(const Folders& folders) {
    std::string s;
    for (std::string_view f : folders)
        s += (s.empty() ? "" : ", ") + std::string(f);
    return s.empty() ? "nothing else" : s;
}

// A quoted include as the compiler finds it: beside the file, then in the include folders of the
// build (src/ for the game, tests/ for the test programs, tools/ for the asset builders).
std::string resolve(const fs::path& root, const std::string& file, const std::string& include) {
    for (fs::path dir : {(root / file).parent_path(), root / "src", root / "tests", root / "tools"}) {
        std::error_code ec;
        if (fs::is_regular_file(dir / include, ec))
            return (dir / include).lexically_normal().lexically_relative(root).generic_string();
    }
    return {};
}

// Every include of the tree's sources that breaks the table, as "file:line: what and why".
std::vector<std::string> violations(const fs::path& root, size_t* filesRead = nullptr) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<std::string> files;
    for (const char* top : {"src", "tests", "bench", "tools"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    if (filesRead) *filesRead = files.size();

    std::vector<std::string> found;
    for (const std::string& file : files) {
        std::string_view own;
        const Rule* rule = ruleOf(file, own);
        if (!rule) continue;
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            bool quoted = m[1] == "\"";
            std::string written = quoted ? "\"" + m[2].str() + "\"" : "<" + m[2].str() + ">";
            std::string target = quoted ? resolve(root, file, m[2]) : written;
            std::string where = file + ":" + std::to_string(number) + ": #include " + written;
            if (target.empty()) {
                found.push_back(where + " is not found beside the file, in src/, tests/ or tools/");
                continue;
            }
            std::string_view layer = layerOf(target);
            if (layer.empty() && quoted) {
                found.push_back(where + " (" + target + ") lies outside every layer");
                continue;
            }
            Folders allowed = rule->mayInclude;
            if (std::find(allowed.begin(), allowed.end(), own) == allowed.end())
                allowed.insert(allowed.begin(), own);
            if (layer.empty() || std::find(allowed.begin(), allowed.end(), layer) != allowed.end()) continue;
            found.push_back(where + " (" + std::string(layer) + ") breaks the layers: " + std::string(own) +
                            " may include only " + joined(allowed) + " (" + std::string(rule->why) + ")");
        }
    }
    return found;
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToItsLayer) {
    size_t files = 0;
    std::vector<std::string> found = violations(PP_SOURCE_DIR, &files);
    EXPECT_GT(files, 200u) << "the tree at " << PP_SOURCE_DIR << " was not read";
    std::string report;
    for (const std::string& v : found)
        report += v + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

// Each case plants one include in a small tree and says whether the table lets it through.
TEST(Layers, TheTableRefusesWhatCrossesALayerTheWrongWay) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"src/platform/a.cpp", "\"shell/x.h\"", false},
        {"src/platform/a.cpp", "\"platform/sdl/x.h\"", false},
        {"src/platform/a.cpp", "\"platform/headless/x.h\"", false},
        {"src/platform/a.cpp", "\"platform/b.h\"", true},
        {"src/platform/a.cpp", "\"b.h\"", true}, // beside the file
        {"src/platform/a.cpp", "<sqlite3.h>", true},
        {"src/platform/headless/a.cpp", "\"platform/b.h\"", true},
        {"src/platform/headless/a.cpp", "\"platform/sdl/x.h\"", false},
        {"src/platform/sdl/a.cpp", "<SDL.h>", true},
        {"src/ads/a.cpp", "\"shell/x.h\"", false},
        {"src/ads/a.cpp", "<SDL.h>", false},
        {"src/shell/a.cpp", "\"ads/x.h\"", true},
        {"src/shell/a.cpp", "\"economy/x.h\"", false},
        {"src/shell/a.cpp", "\"content/x.h\"", false},
        {"src/shop/a.cpp", "\"casemaking/x.h\"", true},
        {"src/shop/a.cpp", "\"app/x.h\"", false},
        {"src/shop/a.cpp", "<box2d/box2d.h>", false},
        {"src/content/a.cpp", "\"shop/x.h\"", true},
        {"src/content/a.cpp", "\"app/x.h\"", false},
        {"src/content/a.cpp", "\"platform/sdl/x.h\"", false},
        {"src/app/a.cpp", "\"platform/sdl/x.h\"", true},
        {"tests/platform/a.cpp", "\"support/t.h\"", true},
        {"tests/platform/a.cpp", "\"shell/x.h\"", false},
        {"tests/shell/a.cpp", "\"platform/sdl/x.h\"", false},
        {"tests/sdl/a.cpp", "\"platform/sdl/x.h\"", true},
        {"bench/a.cpp", "\"platform/sdl/x.h\"", true},
        {"src/shell/a.cpp", "\"missing.h\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        test::TempFolder tree("pp-layers");
        for (const char* header :
             {"src/shell/x.h", "src/economy/x.h", "src/casemaking/x.h", "src/content/x.h", "src/app/x.h",
              "src/ads/x.h", "src/platform/b.h", "src/platform/sdl/x.h", "src/platform/headless/x.h",
              "src/shop/x.h", "tests/support/t.h"}) {
            fs::create_directories((tree.path / header).parent_path());
            std::ofstream(tree.path / header) << "#pragma once\n";
        }
        fs::create_directories((tree.path / c.file).parent_path());
        std::ofstream(tree.path / c.file) << "// a planted include\n#include " << c.include << "\n";
        std::vector<std::string> found = violations(tree.path);
        if (c.allowed) {
            EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_TRUE(startsWith(found.front(), std::string(c.file) + ":2: #include " + c.include))
                << found.front();
        }
    }
}

} // namespace
} // namespace pp
