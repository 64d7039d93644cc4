/*
 * Checks the recipe parser from both sides: a table of faulty recipes, each to be refused with the
 * right line and wording, and one good recipe whose steps, notes, accents and length are compared
 * with values worked out by hand. Recipes are parsed from strings, and the file name passed along
 * turns up in the error text.
 */
#include "sfx/recipe_parser.h"

#include <gtest/gtest.h>
#include <string>

using pp::sfx::RecipeError;
using pp::sfx::RecipeParser;

namespace {

struct BadRecipe {
    const char* text;
    // Counted from 1, blank and comment lines included. A setting that a block lacks is reported
    // where the block opens: the layer without a 'freq' gives 3, its 'layer' line, which follows a
    // blank one.
    int line;
    // Only a part of the message, so the rest of its wording can change without breaking the
    // table.
    const char* says;
};

// Each fault must point at the line that holds it, including faults only found after the whole
// recipe is read (a track naming an instrument or pattern that does not exist).
const BadRecipe kBadRecipes[] = {
    {"layer\n  freq 100\n  wave sinus\n", 3, "unknown wave 'sinus'"},
    {"layer\n  freq 1OO\n", 2, "'1OO'"},
    {"layer\n  freq 100\n  gain loud\n", 3, "'loud' is not a number"},
    {"layer\n  freq 100\n  wobble 3\n", 3, "unknown layer setting 'wobble'"},
    {"peak -3\n\nlayer\n  wave sine\n", 3, "needs a 'freq'"},
    {"layer\n  freq 100\n  fm 2 1 -> 0 exp\n", 3, "exponential sweep"},
    {"layer\n  freq 30000\n", 2, "at most 20000 Hz"},
    {"layer\n  wave noise\n  repeat 3\n", 1, "'every SECONDS'"},
    {"layer\n  wave noise\n  env 0.1 0.2\n", 3, "'env' takes"},
    {"# comment only\n\n", 2, "nothing to render"},
    {"loop\nlayer\n  wave noise\n", 1, "a loop needs a 'length'"},
    {"instrument a\n  echo 0.2 0.3\n", 2, "belongs on a track"},
    {"instrument a\ninstrument a\n", 2, "already defined on line 1"},
    {"instrument a\ntrack t b\n  notes C4\n", 2, "unknown instrument 'b'"},
    {"instrument a\ntrack t a\n  gain -3\n  play verse chorus\npattern verse\n  C4\n", 4,
     "unknown pattern 'chorus'"},
    {"instrument a\npattern p\n  C4 - . |\n  E4 H4\n", 4, "'H4' is not a step"},
    {"instrument a\ntrack t a\n  notes C4:maj9x\n", 3, "'C4:maj9x' is not a step"},
    {"instrument a\ntrack t a\n  play p*0\npattern p\n  C4\n", 3, "repeat count"},
    {"echo 0.2 1.5\nlayer\n  wave noise\n", 1, "echo feedback must be between 0 and 0.95"},
    {"tempo 120\ntrack t\n", 2, "'track' needs"},
};

} // namespace

TEST(RecipeParser, EveryFaultNamesItsFileAndLine) {
    for (const auto& bad : kBadRecipes) {
        SCOPED_TRACE(bad.text);
        try {
            RecipeParser::parse(bad.text, "bad.sfx");
            ADD_FAILURE() << "accepted a bad recipe";
        } catch (const RecipeError& error) {
            EXPECT_EQ(error.line(), bad.line);
            EXPECT_NE(error.message().find(bad.says), std::string::npos) << error.message();
            // With position 0, rfind can match only at the very start, so this asks that what()
            // begins with, say, "bad.sfx:3: ".
            EXPECT_EQ(std::string(error.what()).rfind("bad.sfx:" + std::to_string(bad.line) + ": ", 0), 0u)
                << error.what();
        }
    }
}

TEST(RecipeParser, ReadsNotesChordsHoldsAndComments) {
    const auto recipe = RecipeParser::parse("tempo 100   # a comment after a value\n"
                                            "steps 2\n"
                                            "instrument keys\n"
                                            "  wave triangle\n"
                                            "  layer\n"
                                            "  wave sine\n"
                                            "pattern p\n"
                                            "  F#5 - - . | C4:maj7! Bb3+D4? x\n"
                                            "track t keys\n"
                                            "  play p*2\n",
                                            "ok.sfx");
    ASSERT_EQ(recipe.instruments.size(), 1u);
    // The first 'layer' line of an instrument reuses its implicit first layer only when untouched.
    EXPECT_EQ(recipe.instruments[0].layers.size(), 2u);
    const auto* pattern = recipe.findPattern("p");
    ASSERT_NE(pattern, nullptr);
    // F#5 and its two holds take 3 steps, '.' is a rest of one step that makes no hit, '|' takes
    // none, and the chord, the pair and 'x' take one each: 3 + 1 + 3 = 7 steps, 4 hits.
    EXPECT_EQ(pattern->steps, 7);
    ASSERT_EQ(pattern->hits.size(), 4u);
    // Notes count semitones with C4 at 60, so F#5 is 60 + 12 + 6 = 78, and maj7 puts 0, 4, 7 and
    // 11 on its root.
    EXPECT_EQ(pattern->hits[0].notes, std::vector<int>{78});
    EXPECT_EQ(pattern->hits[0].steps, 3);
    EXPECT_EQ(pattern->hits[1].notes, (std::vector<int>{60, 64, 67, 71}));
    EXPECT_GT(pattern->hits[1].accent, 1.0);
    EXPECT_EQ(pattern->hits[2].notes, (std::vector<int>{58, 62}));
    EXPECT_LT(pattern->hits[2].accent, 1.0);
    EXPECT_TRUE(pattern->hits[3].notes.empty());
    // The pattern played twice makes 14 steps; at 2 steps a beat that is 7 beats of 0.6 s each,
    // 4.2 s in all.
    EXPECT_DOUBLE_EQ(recipe.sequenceSeconds(), 14 * 60.0 / 100.0 / 2.0);
}
