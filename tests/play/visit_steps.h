#pragma once
// The making line and the workshop's cleaning played as a player plays them, for the scenario
// tests that go through them on the way to something else. Each step fails the test where a
// control cannot be reached.
#include "platform/headless/harness.h"

#include <gtest/gtest.h>
#include <string>

namespace pp::test {

inline const std::string leftMenu = "Canvas/Workshop/LeftMenuLevel2/";

inline std::string casePiece(int shape, const std::string& path) {
    return "Canvas/Workshop/GamePlay/Case/Case" + std::to_string(shape) + (path.empty() ? "" : "/" + path);
}

// The line from its first step to the play scene, as its hints show it (about 45 s).
inline void playTheLine(Harness& h) {
    ASSERT_TRUE(h.tap("Bowl"));
    h.seconds(8);
    ASSERT_TRUE(h.tap("Door"));
    h.seconds(0.5);
    ASSERT_TRUE(h.drag("Pot", "Oven"));
    h.seconds(0.5);
    ASSERT_TRUE(h.tap("Door"));
    h.seconds(0.5);
    ASSERT_TRUE(h.tap("OvenButton"));
    h.seconds(11.5);
    ASSERT_TRUE(h.tap("Door"));
    h.seconds(0.5);
    ASSERT_TRUE(h.drag("Pot", "DropPot"));
    h.seconds(0.5);
    ASSERT_TRUE(h.tap("Door"));
    h.seconds(4.2);
    ASSERT_TRUE(h.tap("LiquidPot"));
    h.seconds(2.6);
    ASSERT_TRUE(h.tap("Head"));
    h.seconds(12);
    ASSERT_TRUE(h.tap("Head"));
    h.seconds(0.7);
    ASSERT_TRUE(h.tap("CaseMake"));
    h.seconds(3.5);
}

// The cleaner on each spot, the towel along two lines, the air gun on the wet case.
inline void cleanTheCase(Harness& h, int shape) {
    ASSERT_TRUE(h.tap(leftMenu + "Button[0]"));
    h.seconds(0.6);
    ASSERT_TRUE(h.press("Cleaner"));
    // The nozzle is up and left of the bottle's middle.
    for (int s = 0; s < 7; ++s) {
        ASSERT_TRUE(h.move(casePiece(shape, "Spots/Water[" + std::to_string(s) + "]"), {60, -120}, 10));
        h.seconds(0.4);
    }
    ASSERT_TRUE(h.release());
    h.seconds(2);
    ASSERT_TRUE(h.tap(leftMenu + "Button[1]"));
    h.seconds(1);
    ASSERT_TRUE(h.press("Towel"));
    // Sweeps across the case along two lines, which between them pass over every drop.
    for (float line : {45.0f, -55.0f})
        for (int sweep = 0; sweep < 6; ++sweep) {
            ASSERT_TRUE(h.move(casePiece(shape, ""), {-340, line}, 8));
            ASSERT_TRUE(h.move(casePiece(shape, ""), {280, line}, 8));
        }
    ASSERT_TRUE(h.release());
    h.seconds(1.5);
    ASSERT_TRUE(h.tap(leftMenu + "Button[2]"));
    h.seconds(0.8);
    ASSERT_TRUE(h.press("AirGun"));
    ASSERT_TRUE(h.move(casePiece(shape, "Wet"), {175, -40}, 10));
    h.seconds(10.5);
    ASSERT_TRUE(h.release());
    h.seconds(1.5);
}

// Opens station b (3 and up) and goes back; the paint (4) and gradient (5) stations count only
// once an item is chosen, the glitter (6) at its first choice too.
inline void useStation(Harness& h, int b) {
    ASSERT_TRUE(h.tap(leftMenu + "Button[" + std::to_string(b) + "]"));
    h.seconds(0.8);
    const char* choice = b == 4   ? "Canvas/Workshop/UI/BottomMenu/Scroll/ColorPaint/Button[2]"
                         : b == 5 ? "Canvas/Workshop/UI/BottomMenu/Scroll/GradientColors/Button[1]"
                         : b == 6 ? "Canvas/Workshop/UI/BottomMenu/Scroll/Glitter/Button[0]"
                         : b == 7 ? "Canvas/Workshop/UI/BottomMenu/Scroll/Patterns/Button[1]"
                                  : nullptr;
    if (choice) {
        ASSERT_TRUE(h.tap(choice)) << h.lastError();
        h.seconds(0.8);
    }
    ASSERT_TRUE(h.tap("BackButton"));
    h.seconds(0.8);
}

} // namespace pp::test
