// The hand-over destroys the made pouch with the tray it lies on. The workshop's menu and stations
// keep per-shape lists into that case (the case, its layers, trim, spots, pattern holder,
// decorations' place, cut line); after the hand-over they must read as empty, and what uses them
// must skip its step instead of touching freed memory (the sanitizer build shows it).
#include "competition/timer.h"
#include "platform/headless/harness.h"
#include "play/workshop_visit.h"
#include "shell/game_manager.h"
#include "shop/customer_order.h"
#include "workshop/air_gun_level2.h"
#include "workshop/cutter.h"
#include "workshop/gradient_colors.h"
#include "workshop/instantiate_object.h"
#include "workshop/left_menu_level2.h"
#include "workshop/level2_cleaner.h"
#include "workshop/level2_load.h"
#include "workshop/level2_towel.h"
#include "workshop/patterns.h"
#include "workshop/remove_paint.h"
#include "workshop/texture_trigger.h"
#include "workshop/textures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp {
namespace {

template <class T> T* one(Harness& h) {
    std::vector<T*> all;
    h.scenes().active()->findAllOfType(all, true);
    return all.empty() ? nullptr : all.front();
}

TEST(HandOver, TheWorkshopFindsNoCaseOnceThePouchIsHandedOverAndGoesOn) {
    const int shape = 4;
    test::WorkshopVisit v(shape);
    Harness& h = v.h;
    LeftMenuLevel2* menu = LeftMenuLevel2::Instance;
    menu->ButtonClick(2); // the air gun's stage: the menu remembers the case's dirt layer
    h.seconds(1);
    Object* made = menu->Cases[shape];
    ASSERT_TRUE(made);

    GameManager::Instance->Count = 4;
    h.seconds(0.2);
    menu->DoneClick();
    h.seconds(9.55);
    if (Object* close = h.find("AdScreen/Card/Close"); close && close->shownInHierarchy()) {
        ASSERT_TRUE(h.tap("AdScreen/Card/Close"));
    }
    ASSERT_TRUE(h.tap("Canvas/Workshop/CustomerScene/PhoneButton")) << h.lastError();
    h.seconds(0.7);
    h.frames(2);
    ASSERT_FALSE(h.find("Canvas/Workshop/CustomerScene/PhoneButton")) << "the tray went with the pouch";

    // Every list into the case now reads as empty.
    struct List {
        const char* name;
        Object* entry;
    };
    const List lists[] = {
        {"menu's case", menu->Cases[shape]},
        {"workshop's case", Level2Load::Instance->Cases[shape]},
        {"payment's pouch", CustomerOrder::Instance->Case[shape]},
        {"fabric's case", Textures::instance->AllCases[shape]},
        {"fabric's trim", Textures::instance->Trim[shape]},
        {"gradient's case", one<GradientColors>(h)->AllCases[shape]},
        {"gradient's trim", one<GradientColors>(h)->Trim[shape]},
        {"sponge's case", one<RemovePaint>(h)->AllCases[shape]},
        {"pattern holder", one<Patterns>(h)->Pattern[shape]},
        {"decorations' place", one<InstantiateObject>(h)->FinalParent[shape]},
        {"cut line", one<Texture_Trigger>(h)->Dots[shape]},
        {"cleaner's spots", one<Level2Cleaner>(h)->Water[shape]},
        {"towel's dust", one<Level2Towel>(h)->Dust[shape]},
        {"air gun's sheen", one<AirGunLevel2>(h)->Wet[shape]},
    };
    for (const List& l : lists)
        EXPECT_EQ(l.entry, nullptr) << l.name;

    // What would use them skips its step: the menu's next station (it hides the remembered
    // layer), the stations' finishing steps, the cutter's reset.
    GameManager::Instance->MultiMode = false;
    menu->click = true;
    menu->ButtonClick(5);
    h.seconds(0.8);
    one<GradientColors>(h)->DoneWork();
    Textures::instance->EndWork();
    one<RemovePaint>(h)->Clear();
    one<Patterns>(h)->EnablePattern(2);
    if (Cutter::Instance) Cutter::Instance->Rotate();
    h.seconds(2);
    EXPECT_EQ(h.scenes().activeName(), "SimpleMode");
}

} // namespace
} // namespace pp
