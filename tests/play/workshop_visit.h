#pragma once
// The played workshop of one case shape, reached from the making line as a player gets there (its
// opening break and interstitial over), with every picture read as a disc filling its square, so
// the case's outline masks the paint.
#include "casemaking/case_make_scenes.h"
#include "content/scenes.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/class_refs.h"
#include "workshop/left_menu_level2.h"

#include <string>

namespace pp::test {

// From the making line's last step into the workshop of `shape` (the contest's when `contest`),
// past its opening break and interstitial.
inline void arriveInTheWorkshop(Harness& h, int shape, bool contest = false) {
    h.load("CaseMaking");
    GameManager::Instance->CaseSelect = shape;
    GameManager::Instance->MultiMode = contest;
    h.frames(2);
    CaseMakeScenes::instance->NextMenu();
    h.seconds(2.2);
    // The workshop's opening break and its interstitial.
    h.seconds(6.5);
    if (Object* close = h.find("AdScreen/Card/Close"); close && close->shownInHierarchy())
        h.tap("AdScreen/Card/Close");
    h.seconds(0.5);
}

struct WorkshopVisit {
    FreshClassRefs refs;
    Harness h;

    explicit WorkshopVisit(int shape = 4, double step = 1.0 / 60.0) : h(registerScenes, step) {
        h.engine().setPictureReader([](TextureId) {
            PixelImage disc(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    if ((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 28 * 28)
                        disc.setPixel(x, y, {200, 90, 120, 255});
            return disc;
        });
        arriveInTheWorkshop(h, shape);
    }
    // The left menu's buttons open up to `button`, as the cleaning would leave them.
    void openUpTo(int button) {
        LeftMenuLevel2::Instance->CurrentButton = button;
        LeftMenuLevel2::Instance->EnableButton();
        h.seconds(0.5);
    }
    int count() const { return GameManager::Instance->Count; }
    bool toolSounding() const { return SoundManager::Instance->tool()->isPlaying(); }
};

} // namespace pp::test
