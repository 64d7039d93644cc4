// The workshop's frame: the stage order of the left menu, stations opened one at a time, Done
// enabled by this visit's stations and locked by the first hand-in, and the tool loop stopped by
// every way out.
#include "casemaking/drag.h"
#include "platform/scratch_surface.h"
#include "shell/saved_keys.h"
#include "workshop/level2_brush.h"
#include "workshop_fixture.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// Skips the three cleaning stages by setting the stage number and letting the menu apply it. The
// frame lets the buttons settle before a test uses them.
void openDecoration(Workshop& w) {
    w.menu().CurrentButton = 3;
    w.menu().EnableButton();
    w.h.frames(1);
}

TEST(LeftMenu, AtStartOnlyTheCleanerIsUsable) {
    Workshop w;
    EXPECT_TRUE(w.enabled("Canvas/LeftMenuLevel2/Button0"));
    for (int b = 1; b < 11; ++b)
        EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/Button" + std::to_string(b))) << b;
    EXPECT_EQ(w.find("Canvas/LeftMenuLevel2/Button4")->get<Image>()->color.a, 0.5f);
    EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
    EXPECT_TRUE(w.find("Canvas/GamePlay/Case1")->shownSelf()) << "the chosen case shows";
    EXPECT_FALSE(w.find("Canvas/GamePlay/Case0")->shownSelf());
}

TEST(LeftMenu, ACountLeftByAnEarlierVisitIsCleared) {
    // Four is the count that makes Done usable and seven lies beyond it, so neither an exact nor
    // an at-least comparison may act on a leftover.
    for (int entering : {4, 7}) {
        SCOPED_TRACE(entering);
        Workshop w(false, entering);
        EXPECT_EQ(w.game().Count, 0);
        // Gives the menu time to react, in case the old count would still have enabled Done.
        w.h.frames(2);
        EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
    }
}

TEST(LeftMenu, StationsOpenOneAtATimeAndFourOfThemMakeDoneUsable) {
    Workshop w;
    openDecoration(w);
    // Both clicks come with no time between them. The count of 1 below shows that the second was
    // neither opened nor counted.
    w.menu().ButtonClick(4);
    w.menu().ButtonClick(5); // before the back control: ignored
    w.h.seconds(0.6);
    EXPECT_TRUE(w.find("Canvas/BottomMenu/View/Page4")->shownInHierarchy());
    EXPECT_FALSE(w.find("Canvas/BottomMenu/View/Page5")->shownInHierarchy());
    EXPECT_EQ(w.game().Count, 1);
    EXPECT_TRUE(w.game().LeftDone);
    BotomBarLevel2::Instance->GoBack();
    w.h.seconds(0.6);
    EXPECT_FALSE(w.find("Canvas/BottomMenu/View/Page4")->shownInHierarchy())
        << "the page goes after the back control";
    w.menu().ButtonClick(5);
    w.h.seconds(0.6);
    EXPECT_EQ(w.find("Canvas/LeftMenuLevel2/Button4")->get<Image>()->color.a, 0.5f)
        << "the station used before";
    EXPECT_EQ(w.find("Canvas/LeftMenuLevel2/Button5")->get<Image>()->color.a, 1);
    EXPECT_EQ(w.find("Canvas/LeftMenuLevel2/Button5")->get<Image>()->sprite, plain("frame_selected"));
    BotomBarLevel2::Instance->GoBack();
    w.h.seconds(0.6);
    w.useStation(4); // again: counts nothing
    // Stations 4 and 5 have been used; the repeated visit to 4 adds nothing.
    EXPECT_EQ(w.game().Count, 2);
    // The third different station, still one short of making Done usable.
    w.useStation(6);
    EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
    // Clicked without going back afterwards: opening the fourth station is enough, its page need
    // not be closed.
    w.menu().ButtonClick(7);
    w.h.seconds(0.5);
    w.h.frames(1);
    EXPECT_TRUE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
    // The count starts again from zero once it has enabled Done.
    EXPECT_EQ(w.game().Count, 0);
    EXPECT_EQ(w.find("Canvas/LeftMenuLevel2/DoneButton")->get<Image>()->color.a, 1);
}

TEST(LeftMenu, AContestWorkshopHasDoneUsableAtOnce) {
    Workshop w(true);
    EXPECT_TRUE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
}

TEST(Done, RunsItsSequenceOnceAndHandsOverAfterNineAndAHalfSeconds) {
    Workshop w;
    openDecoration(w);
    // Enables Done directly, without visiting four stations first.
    w.menu().EnableDone();
    Level2Load::Instance->PlayToolSound(true, 4);
    ASSERT_TRUE(w.toolSounding());
    w.menu().DoneClick();
    EXPECT_FALSE(w.toolSounding()) << "Done stops the tool channel";
    EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/DoneButton"));
    // Each event is checked shortly before and after it is due: the capture at 2 s, between 1.95
    // and 2.05, and the win particles by 2.55.
    w.h.seconds(1.95);
    EXPECT_FALSE(w.menu().Capture->shownSelf());
    w.h.seconds(0.1);
    EXPECT_TRUE(w.menu().Capture->shownSelf());
    EXPECT_FALSE(w.menu().WinParticles[0]->isPlaying());
    w.h.seconds(0.5);
    EXPECT_TRUE(w.menu().WinParticles[0]->isPlaying());
    w.h.seconds(1.5);
    w.menu().DoneClick(); // a second Done at 4 s
    w.h.frames(1);
    // The second Done must neither add a sequence nor restart the first. A restart at 4 s would
    // move the handover from 9.5 to about 13.5 s, and the checks below would fail.
    EXPECT_EQ(w.menu().runningRoutines(), 1);
    w.h.seconds(5.4);
    EXPECT_FALSE(w.menu().CustomerScene->shownSelf());
    w.h.seconds(0.2);
    EXPECT_TRUE(w.menu().CustomerScene->shownSelf());
    EXPECT_EQ(w.journal.count("CustomerScene:enable"), 1);
    // Further frames give the menu a chance to enable the button again, which it must not do.
    w.h.frames(2);
    EXPECT_FALSE(w.enabled("Canvas/LeftMenuLevel2/DoneButton")) << "locked for good";
}

TEST(Workshop, TheToolLoopStopsOnEveryWayOut) {
    Workshop w;
    openDecoration(w);
    w.menu().ButtonClick(4);
    w.h.seconds(0.6);
    Level2Load::Instance->PlayToolSound(true, 4);
    BotomBarLevel2::Instance->GoBack();
    EXPECT_FALSE(w.toolSounding()) << "the bar's back control";
    // Set to leftovers on purpose, so that going home has to clear them.
    w.game().Done = true;
    w.game().Count = 6;
    Level2Load::Instance->PlayToolSound(true, 4);
    Level2Load::Instance->nextBtn();
    EXPECT_FALSE(w.toolSounding()) << "home";
    EXPECT_FALSE(w.game().Done);
    EXPECT_EQ(w.game().Count, 0);
    // The change of scene shows only after a frame, so the sound and the counts are checked before
    // it.
    w.h.frames(1);
    EXPECT_EQ(w.h.scenes().activeName(), "MainMenu");
}

// A brush on a scrub coat, muted by either saved switch.
TEST(Brush, ScrubsOnlyWhileHeldAndIsSilentWhileEitherSwitchIsOn) {
    struct Case {
        int sound, volume;
        bool muted;
    };
    // A saved 1 means switched off, and either switch is enough to mute: only the pair 0, 0 is
    // heard.
    for (Case k : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, true}}) {
        // Labels the four rounds 0, 10, 1 and 11, with sound as the tens digit.
        SCOPED_TRACE(k.sound * 10 + k.volume);
        // Renewed for each round and declared before the harness, so no class-wide reference is
        // carried over from the previous scene.
        FreshClassRefs refs;
        Harness h([](SceneManager& s) {
            s.registerScene("Bench", [](Scene& scene) {
                scene.create("GameManager")->add<GameManager>();
                Ui ui(scene);
                Node canvas = ui.canvas("Canvas");
                Node coat = canvas.child("Coat").size(400, 400);
                auto* layer = coat.child("Layer").stretch().add<ScratchSurface>();
                layer->setPicture(PixelImage(64, 64, Rgba8{255, 255, 255, 255}));
                Node brush = canvas.image("Brush").size(100, 100).at(0, -400).tag("Brush");
                brush.add<CanvasGroup>();
                brush.add<Drag>();
                brush.add<AudioSource>()->clip = AudioClip{"sfx_scrub_loop", 1.5};
                auto* b = brush.add<Level2Brush>();
                // The brush is given the coat, not the layer, so it has to reach the scratch
                // surface through the coat's children.
                b->Scratch = {coat};
                b->Dryer = canvas.image("Dryer").hidden();
            });
        });
        // Saved before the scene loads, so the brush finds the switches already set whenever it
        // reads them.
        SavedKeys::Sound.write(h.engine().prefs(), k.sound);
        SavedKeys::Volume.write(h.engine().prefs(), k.volume);
        h.load("Bench");
        h.frames(1);
        auto* layer = h.get<ScratchSurface>("Canvas/Coat/Layer");
        EXPECT_FALSE(layer->erasing);
        PointerEvent e;
        auto* brush = h.get<Level2Brush>("Canvas/Brush");
        brush->onPointerDown(e);
        EXPECT_TRUE(layer->erasing);
        brush->onBeginDrag(e);
        EXPECT_EQ(h.get<AudioSource>("Canvas/Brush")->muted(), k.muted);
        // A muted brush still plays its loop: the switches silence the source and do not keep it
        // from starting.
        EXPECT_TRUE(h.get<AudioSource>("Canvas/Brush")->isPlaying());
        // No pointer release comes first, so ending the brush has to stop the erasing and the
        // sound by itself, show the dryer and switch off dragging.
        brush->EndBrush(); // while held
        EXPECT_FALSE(layer->erasing);
        EXPECT_FALSE(h.get<AudioSource>("Canvas/Brush")->isPlaying());
        EXPECT_TRUE(h.find("Canvas/Dryer")->shownSelf());
        EXPECT_FALSE(h.get<Drag>("Canvas/Brush")->enabled());
    }
}

} // namespace
} // namespace pp::test
