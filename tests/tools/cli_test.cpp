/*
 * Drives the sound tool's command line in process: arguments go to runCli, and the tests check the
 * status it returns, the text on its two streams and the files it leaves. The fixture gives each
 * test a folder and streams of its own, and recipes are written there from literals. The statuses
 * expected are 0 for success, 1 for a recipe that is missing, faulty or refused, 2 for wrong
 * arguments and 3 for a WAV that cannot be written.
 */
#include "sfx/cli.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Whatever an earlier run left
        // under the same name is removed first, since the tests check that files are absent.
        dir = fs::temp_directory_path() /
              ("pp_sfx_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }
    int run(std::vector<std::string> args) { return pp::sfx::runCli(args, out, err); }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

} // namespace

TEST_F(Cli, BadRecipeFailsWithItsLineAndWritesNothing) {
    const fs::path recipe = write("bad.sfx", "peak -3\nlayer\n  wave sine\n  freq lots\n");
    const fs::path wav = dir / "bad.wav";
    EXPECT_EQ(run({recipe.string(), wav.string()}), 1);
    EXPECT_NE(err.str().find(recipe.string() + ":4: 'lots' is not a number"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(wav));
}

TEST_F(Cli, ClippingSoundFailsInsteadOfWritingDistortion) {
    const fs::path recipe = write("loud.sfx", "gain 12\nlayer\n  freq 200\n  length 0.1\n");
    EXPECT_EQ(run({recipe.string(), (dir / "loud.wav").string()}), 1);
    EXPECT_NE(err.str().find("clips"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "loud.wav"));
}

// A 1 kHz tone at -16 dBFS reads -19 LUFS: right for the action tier, within 1.5 dB of the ui
// tier (-22 LUFS at -19 dBFS), and refused for the reward tier.
TEST_F(Cli, TierCheckRefusesASoundThatMissesItsLoudness) {
    struct Case {
        const char* recipe;
        int status;
    };
    // The tone reads 3 dB below its peak, so -17.8 gives about -20.8 LUFS, 1.2 dB above the ui
    // tier's level and still within its tolerance.
    const Case cases[] = {
        {"peak -16\ntier action\nlayer\n  freq 1000\n  length 1\n", 0},
        {"peak -17.8\ntier ui\nlayer\n  freq 1000\n  length 1\n", 0},
        {"peak -16\ntier reward\nlayer\n  freq 1000\n  length 1\n", 1},
        {"peak -6\ntier loop\nloop\nlength 1\nlayer\n  freq 1000\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The stream keeps the text of earlier runs: without this, the third case's complaint
        // could satisfy the fourth case's check.
        err.str("");
        const fs::path recipe = write("tier.sfx", c.recipe);
        // The cases share one output name, so a WAV left by a passing case would make a refused
        // one look written.
        fs::remove(dir / "tier.wav");
        EXPECT_EQ(run({recipe.string(), (dir / "tier.wav").string()}), c.status) << err.str();
        EXPECT_EQ(fs::exists(dir / "tier.wav"), c.status == 0);
        if (c.status) {
            EXPECT_NE(err.str().find("tier is"), std::string::npos) << err.str();
        }
    }
    EXPECT_EQ(run({"--measure", write("tier.sfx", cases[0].recipe).string()}), 0);
    EXPECT_NE(out.str().find("tier  "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("action"), std::string::npos) << out.str();
}

TEST_F(Cli, GoodRecipeWritesTheWavAndWrongArgumentsAreRefused) {
    const fs::path recipe = write("ok.sfx", "peak -3\nlayer\n  freq 200\n  length 0.1\n");
    const fs::path wav = dir / "ok.wav";
    EXPECT_EQ(run({recipe.string(), wav.string()}), 0) << err.str();
    // A plain WAV header takes 44 bytes, so a larger file holds samples too.
    EXPECT_GT(fs::file_size(wav), 44u);
    EXPECT_FALSE(fs::exists(dir / "ok.wav.part"));

    EXPECT_EQ(run({recipe.string()}), 2);
    EXPECT_EQ(run({"--loud", recipe.string(), wav.string()}), 2);
    EXPECT_EQ(run({(dir / "missing.sfx").string(), wav.string()}), 1);
    EXPECT_EQ(run({recipe.string(), (dir / "no" / "such" / "dir.wav").string()}), 3);
}
