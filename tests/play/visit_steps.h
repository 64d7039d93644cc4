#pragma once
// The making line, the workshop's cleaning and its stations played as a player plays them, for
// the scenario tests that go through them. Each step fails the test where a
// control cannot be reached.
#include "platform/headless/harness.h"
#include "platform/scroll_view.h"
#include "workshop/cutter.h"

#include <algorithm>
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

inline const std::string barScroll = "Canvas/Workshop/UI/BottomMenu/Scroll";
inline const std::string fabricWork = "Canvas/Workshop/GamePlay/FabricWork/";

// Scrolls item i of a bar page of n items (200 px apart, 800 px in the window) into the window's
// middle, as a finger drags the page, and taps it.
inline void tapItem(Harness& h, const std::string& page, int n, int i) {
    const float hidden = 200.0f * static_cast<float>(n) - 800;
    if (hidden > 0) {
        const float left = std::clamp(200.0f * static_cast<float>(i) - 300.0f, 0.0f, hidden);
        h.get<ScrollView>(barScroll)->setNormalizedPosition(left / hidden);
    }
    ASSERT_TRUE(h.tap(barScroll + "/" + page + "/Button[" + std::to_string(i) + "]")) << h.lastError();
}

// Opens station b from the left menu.
inline void openStation(Harness& h, int b) {
    ASSERT_TRUE(h.tap(leftMenu + "Button[" + std::to_string(b) + "]")) << h.lastError();
    h.seconds(0.8);
}

// The bar's back control, when a page is up.
inline void backToTheMenu(Harness& h) {
    if (Object* back = h.find("BackButton"); back && back->shownInHierarchy()) {
        ASSERT_TRUE(h.tap("BackButton")) << h.lastError();
        h.seconds(0.8);
    }
}

// A pause point's break, then its interstitial, closed as a player would (none where no ads run).
inline void sitOutTheBreak(Harness& h) {
    for (int i = 0; i < 600; ++i) {
        if (Object* close = h.find("AdScreen/Card/Close"); close && close->shownInHierarchy()) {
            ASSERT_TRUE(h.tap("AdScreen/Card/Close")) << h.lastError();
            h.seconds(0.5);
            return;
        }
        h.frames(1);
    }
}

// The fabric piece dragged onto the case and let go; the cutter comes in and the line is armed.
inline void layTheFabric(Harness& h, int shape) {
    ASSERT_TRUE(h.press(fabricWork + "DragFabric")) << h.lastError();
    ASSERT_TRUE(h.move(casePiece(shape, ""), {}, 20));
    ASSERT_TRUE(h.release());
    h.seconds(0.7);
}

// The cutter dragged onto the cut line's start; the finger stays down there.
inline void dockTheCutter(Harness& h, int shape) {
    ASSERT_TRUE(h.press(fabricWork + "Cutter")) << h.lastError();
    ASSERT_TRUE(h.move(casePiece(shape, "Fabrics/PlacedFabric/Dots/Dot[2]"), {}, 16));
    ASSERT_TRUE(Cutter::Instance->Colliderenable) << "docked";
}

// The finger rests on the running cutter until the cut ends (at most 12 s); false if it never does.
inline bool cutToTheEnd(Harness& h) {
    for (int i = 0; i < 720 && Cutter::Instance->Colliderenable; ++i)
        if (!h.follow(fabricWork + "Cutter", h.step())) return false;
    return !Cutter::Instance->Colliderenable;
}

// Fabric i cut onto the case (station 3): laid, cut round, worn 1.5 s later, the break sat out.
inline void cutAFabric(Harness& h, int shape, int i) {
    ASSERT_NO_FATAL_FAILURE(openStation(h, 3));
    ASSERT_NO_FATAL_FAILURE(tapItem(h, "Textures", 35, i));
    h.seconds(0.4);
    ASSERT_NO_FATAL_FAILURE(layTheFabric(h, shape));
    ASSERT_NO_FATAL_FAILURE(dockTheCutter(h, shape));
    ASSERT_TRUE(cutToTheEnd(h));
    ASSERT_TRUE(h.release());
    h.seconds(2.7);
    ASSERT_NO_FATAL_FAILURE(sitOutTheBreak(h));
    ASSERT_NO_FATAL_FAILURE(backToTheMenu(h));
}

// Gradient i sprayed on (station 5): the bottle held over the case until the look is applied.
inline void sprayAGradient(Harness& h, int shape, int i) {
    ASSERT_NO_FATAL_FAILURE(openStation(h, 5));
    ASSERT_NO_FATAL_FAILURE(tapItem(h, "GradientColors", 8, i));
    h.seconds(0.4);
    // The mist reaches up and left of the nozzle: the bottle is held below and right of the middle.
    ASSERT_TRUE(h.press("GradientBottle")) << h.lastError();
    ASSERT_TRUE(h.move(casePiece(shape, ""), {40, -40}, 12));
    h.seconds(5.2);
    ASSERT_TRUE(h.release());
    h.seconds(1);
    ASSERT_NO_FATAL_FAILURE(backToTheMenu(h));
}

// Decoration i of a decoration station (8 stickers, 9 diamonds, 10 keychains) made on the point
// over the case and confirmed there.
inline void placeADecoration(Harness& h, int station, int i) {
    const char* page = station == 8 ? "Stickers" : station == 9 ? "Diamonds" : "KeyChains";
    ASSERT_NO_FATAL_FAILURE(openStation(h, station));
    ASSERT_NO_FATAL_FAILURE(tapItem(h, page, station == 8 ? 14 : 7, i));
    h.frames(2);
    Object* made = nullptr;
    for (Object* c : h.find("InstantiatePoint")->children())
        if (c->tag == "IntanceObject" && !c->destroyRequested()) made = c;
    ASSERT_TRUE(made) << "no decoration on the point";
    ASSERT_TRUE(h.tap(made->child("Options/Ok")->path())) << h.lastError();
    h.seconds(0.8);
    ASSERT_NO_FATAL_FAILURE(backToTheMenu(h));
}

} // namespace pp::test
