/*
 * Builds the workshop scene in code and gives tests the handles to play it. Constructing a
 * Workshop registers the scene builders with the harness and then loads one, which runs build() to
 * create the objects and join them by pointers, lists and click handlers. After two frames the
 * test takes over: it acts through menu(), find() and the move helpers, steps time with h, and
 * reads results from the objects, the mixer and the journal that the probes write to. The free
 * helpers make the pieces build() is assembled from, and some serve the station tests too.
 */
#pragma once
// A workshop as the frame and the cleaning tools expect it, with plain pictures: two case shapes
// with their dirt, dust, wet layer, dry patch and seven spots; the cleaner, towel and air gun; the
// left menu with its 11 buttons; the bar with the towel page and eight stand-in station pages;
// Done, Capture, confetti and the hand-over screen; the sound player and the interstitial pacing
// object, whose overlay counts pause points.
#include "ads/interstitial_manager.h"
#include "casemaking/my_drag_script.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/image.h"
#include "platform/particle_emitter.h"
#include "platform/preset_animation.h"
#include "platform/rigidbody.h"
#include "platform/scroll_view.h"
#include "platform/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/class_refs.h"
#include "support/probe.h"
#include "workshop/air_gun_level2.h"
#include "workshop/botom_bar_level2.h"
#include "workshop/left_menu_level2.h"
#include "workshop/level2_cleaner.h"
#include "workshop/level2_load.h"
#include "workshop/level2_towel.h"
#include "workshop/station.h"
#include "workshop/towel_menu.h"

#include <string>

namespace pp::test {

// A bare station for the fixture's pages: its first showing counts as its first use.
class CountingStation : public Station {
protected:
    void onEnable() override { firstUse(); }
};

// Rect and size are fixed, so two pictures made here differ only by the texture id their name
// gives.
inline Sprite plain(const char* name) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {100, 100}};
}

// A button with a frame picture and an icon (child 0) that bobs while it runs.
inline Node itemButton(Node parent, const std::string& name, Vec2 at) {
    Node b = parent.button(name).size(120, 120).at(at.x, at.y);
    // White as the disabled colour adds no tint, so a button that is not interactable looks the
    // same as before.
    b.get<Button>()->disabledColor = Color::white();
    // The icon lies over the middle of the button; with raycasts off, a press there reaches the
    // button itself.
    Node icon = b.image("Icon").size(80, 80).raycast(false);
    icon.add<PresetAnimation>()->add({.id = "Bob", .length = 1, .loop = true});
    return b;
}

// A trigger shape over the object's rect.
inline void trigger(Node n) {
    auto* shape = n.add<BoxCollider>();
    shape->isTrigger = true;
    shape->fitRect = true;
}

// Preset clips that only restart (the frame's "Open", "Close", "Back", "Done", ...).
inline void clips(Node n, std::initializer_list<const char*> ids) {
    // Each call adds its own PresetAnimation, so pass all of a node's clips in one call.
    auto* anim = n.add<PresetAnimation>();
    for (const char* id : ids)
        anim->add({.id = id, .length = 0.3f});
}

// Member order matters: the journal is declared before the harness and so outlives the scene
// objects whose probes write to it. The scene builders hold this object's address, so a Workshop
// must stay where it was constructed.
struct Workshop {
    FreshClassRefs refs; // first: cleared before the harness builds anything
    Journal journal;
    bool contest = false;
    int enteringCount = 0;
    Harness h{[this](SceneManager& s) {
        // Both modes share one builder, which is not told the scene's name; the contest flag is
        // what sets MultiMode.
        for (const char* name : {"SimpleMode", "MultiMode"})
            s.registerScene(name, [this](Scene& scene) { build(scene); });
        s.registerScene("MainMenu", [](Scene& scene) { scene.create("GameManager")->add<GameManager>(); });
    }};

    void build(Scene& scene) {
        auto* game = scene.create("GameManager")->add<GameManager>();
        // If another manager already holds Instance, its mode, count and case choice are left as
        // they are, so a load does not reset them. Otherwise the values given to the constructor
        // apply, and case 1 is chosen.
        if (GameManager::Instance == game || !GameManager::Instance) {
            game->MultiMode = contest;
            game->Count = enteringCount;
            game->CaseSelect = 1;
        }
        Object* player = scene.create("SoundManager");
        player->add<AudioSource>();
        auto* sound = player->add<SoundManager>();
        // Clips are pushed in enum order, so a clip's position and the number in its name both
        // equal the enum value. The sound with value 2 is SoundClips[2], named "sfx_2", which lets
        // a test tell from the mixer what was played.
        for (int k = 0; k < index(Sfx::Count); ++k)
            sound->SoundClips.push_back(AudioClip{"sfx_" + std::to_string(k), 0.4});
        for (int k = 0; k < index(ToolSfx::Count); ++k)
            sound->ToolSoundClips.push_back(AudioClip{"tool_" + std::to_string(k), 1.0});
        scene.create("Music", player)->add<AudioSource>();
        scene.create("ToolSound", player)->add<AudioSource>();
        Object* pacing = scene.create("Pacing");
        auto* manager = pacing->add<interstitialManager>();
        // The object's name is part of the journal entry that pausePoints() counts, so the two
        // strings must change together.
        manager->canvasObject = scene.create("BreakTime", pacing);
        manager->canvasObject->add<Probe>(journal);
        manager->canvasObject->setShown(false);

        Ui ui(scene);
        Node canvas = ui.canvas("Canvas");
        auto* root = canvas.add<Level2Load>();
        Node menuNode = canvas.child("LeftMenuLevel2").stretch();
        clips(menuNode, {"Open", "Close"});
        auto* menu = menuNode.add<LeftMenuLevel2>();
        menu->Border = {plain("frame"), plain("frame_selected")};

        // Two case shapes, 0 and 1; shape 1 is played.
        Node play = canvas.child("GamePlay").stretch();
        // Each pass adds one entry to both Cases lists and to dusts, wets and water, so index k
        // means the same shape in all of them.
        for (int k = 0; k < 2; ++k) {
            Node c = play.image("Case" + std::to_string(k)).size(400, 400).at(200, 100).hidden();
            Node dirt = c.image("Dirt").stretch();
            // Dust is a child of the dirt, so hiding the dirt takes the dust out of view as well.
            Node dust = dirt.image("Dust").stretch();
            Node wet = c.image("Wet").stretch().hidden();
            Node patch = wet.child("Patch").size(200, 200).tag("Dry");
            patch.add<BoxCollider>()->fitRect = true;
            patch.add<Rigidbody>()->type = BodyType::Static;
            Node spots = c.child("Spots").stretch().hidden();
            for (int s = 0; s < Level2Cleaner::spots; ++s) {
                // The spots run diagonally, from (-150, 120) for s = 0 to (150, -120) for s = 6.
                // They are 40 wide and 50 apart, which leaves a gap of 10 across. All share one
                // name, so spot() reaches them by child index.
                Node spot = spots.child("Water").size(40, 40).at(-150 + 50.0f * s, 120 - 40.0f * s);
                spot.add<BoxCollider>()->fitRect = true;
                spot.image("Marker").stretch().raycast(false);
                // Only the first spot starts shown; sprayAll() begins with it and goes on in index
                // order.
                if (s > 0) spot.hidden();
            }
            root->Cases.push_back(c);
            menu->Cases.push_back(c);
            dusts.push_back(dust);
            wets.push_back(wet);
            water.push_back(spots);
        }

        // The tools, hidden until their stage.
        Node cleaner = canvas.image("Cleaner").size(60, 60).at(-400, -600).hidden();
        cleaner.add<CanvasGroup>();
        auto* drag = cleaner.add<MyDragScript>();
        drag->ClampType = MyDragScript::Clamping::NonClamp;
        trigger(cleaner);
        clips(cleaner, {"Close"});
        clips(cleaner.child("Pump"), {"Pump"});
        auto* spray = cleaner.add<Level2Cleaner>();
        // The case loop above must have filled water, dusts and wets before the tools receive
        // them.
        spray->Water = water;
        // Makes one drop under the given parent. The stated return type turns the Node into the
        // Object* the caller gets, and the trigger shape lets a drop overlap a spot without
        // pushing it.
        spray->Drop = [](Scene& sc, Object* parent) -> Object* {
            Node d = Ui(sc).wrap(parent).image("Drop").size(30, 30).tag("WaterDrop");
            trigger(d);
            return d;
        };

        Node towel = canvas.image("Towel").size(60, 60).at(-400, -600).hidden();
        towel.add<CanvasGroup>();
        towel.add<MyDragScript>()->ClampType = MyDragScript::Clamping::NonClamp;
        trigger(towel);
        clips(towel, {"Close", "Open"});
        auto* wipe = towel.add<Level2Towel>();
        wipe->Dust = dusts;

        Node gun = canvas.image("AirGun").size(60, 60).at(-400, -600).hidden();
        gun.add<CanvasGroup>();
        gun.add<MyDragScript>()->ClampType = MyDragScript::Clamping::NonClamp;
        trigger(gun);
        clips(gun, {"Close"});
        auto* air = gun.add<AirGunLevel2>();
        // From here on this local hides the trigger() helper, so the gun's own trigger shape has
        // to be added before this line.
        Node trigger = gun.image("Trigger").size(20, 20);
        clips(trigger, {"Close", "Open"});
        air->Button = trigger;
        air->Air = gun.child("Air").add<ParticleEmitter>();
        air->Circle = gun.image("Circle").get<Image>();
        air->Line = gun.image("Line").get<Image>();
        air->OnLight = {plain("circle_on"), plain("line_on")};
        air->OffLight = {plain("circle_off"), plain("line_off")};
        Node progress = canvas.child("ProgressInfo").size(400, 60).at(0, 800).hidden();
        clips(progress, {"Close"});
        Node fill = progress.image("Fill").stretch();
        fill.get<Image>()->type = Image::Type::Filled;
        // A filled picture at 0 draws nothing, so the progress bar starts empty.
        fill.get<Image>()->fillAmount = 0;
        air->ProgressInfo = progress;
        air->Wet = wets;
        menu->Tools = {cleaner, towel, gun};

        // The bar: page 1 the towels, 3..10 stand-in stations.
        Node barNode = canvas.child("BottomMenu").size(1080, 300).at(0, -600).hidden();
        clips(barNode, {"Open", "Close"});
        auto* bar = barNode.add<BotomBarLevel2>();
        bar->LeftMenu = menuNode;
        Node back = barNode.button("Back").size(100, 100).at(-450, 0);
        clips(back, {"Close"});
        back.onClick([bar] { bar->GoBack(); });
        bar->BackButton = {back};
        Node view = barNode.child("View").stretch();
        bar->Scroll = view.add<ScrollView>();
        // The list is indexed by page number. Pages 0 and 2 are null entries that hold their
        // places: without them Page5 would sit at index 3 instead of 5.
        for (int p = 0; p <= 10; ++p) {
            if (p == 0 || p == 2) {
                bar->BottomMenu.push_back(nullptr);
                continue;
            }
            Node page = view.child("Page" + std::to_string(p)).size(1000, 250).hidden();
            if (p == 1) {
                auto* towels = page.add<TowelMenu>();
                // Copies the menu's frames, so the menu's Border must be set before this point.
                towels->Border = menu->Border;
                towels->TowelDefault = towel;
                // Towel[t], Buttons[t] and the argument of the click all use the same t, so a
                // picture and its button are added together.
                for (int t = 0; t < 4; ++t) {
                    towels->Towel.push_back(plain(("towel_" + std::to_string(t)).c_str()));
                    Node b = itemButton(page, "Towel" + std::to_string(t), {-300.0f + 150 * t, 0});
                    b.onClick([towels, t] { towels->ChangeTowel(t); });
                    towels->Buttons.push_back(b);
                }
            } else {
                page.add<CountingStation>();
            }
            bar->BottomMenu.push_back(page);
        }
        // The towel and the menu were built before the bar, so their links to it can only be set
        // now.
        wipe->BottomBar = barNode;
        menu->BottomMenu = barNode;

        for (int b = 0; b < 11; ++b) {
            // Even buttons stand at x = -450 and odd ones at -320, each 130 lower than the last:
            // button 3 is at (-320, 310). At 120 high, no two overlap.
            Node button = itemButton(menuNode, "Button" + std::to_string(b),
                                     {-450.0f + 130 * (b % 2), 700.0f - 130 * b});
            button.onClick([menu, b] { menu->ButtonClick(b); });
            menu->Buttons.push_back(button);
        }
        Node done = menuNode.button("DoneButton").size(200, 100).at(-400, -750);
        done.get<Button>()->disabledColor = Color::white();
        done.get<Button>()->setInteractable(false);
        // The half-transparent look comes from the picture's own colour, since the white disabled
        // colour above adds no fading.
        done.get<Image>()->color = Color{1, 1, 1, 0.5f};
        clips(done, {"Done"});
        done.onClick([menu] { menu->DoneClick(); });
        menu->DoneButton = done;
        // Capture covers the whole canvas, so raycasts are off to let presses through to what lies
        // below.
        menu->Capture = canvas.image("Capture").stretch().raycast(false).hidden();
        menu->WinParticles = {canvas.child("Confetti").add<ParticleEmitter>()};
        Node customer = canvas.child("CustomerScene").stretch().hidden();
        customer.add<Probe>(journal);
        menu->CustomerScene = customer;
        Node bottomBack = canvas.image("BottomBack").size(1080, 300).at(0, -600).hidden();
        menu->BottomBack = bottomBack;
        for (const char* name : {"Back", "CoinBar", "Settings"})
            clips(canvas.child(name), {"Back"});
        // The loop above creates these three children through the Node; here they are looked up by
        // name on the canvas object, so the loop must come first.
        menu->Back = canvas->child("Back");
        menu->CoinBar = canvas->child("CoinBar");
        menu->Settings = canvas->child("Settings");
        Node presented = canvas.child("CaseArea");
        clips(presented, {"Done"});
        menu->Case = presented;
    }

    // Indexed by case shape. Entries of water are the parents of the spots, not the spots
    // themselves.
    std::vector<Object*> dusts, wets, water;

    explicit Workshop(bool contestMode = false, int count = 0) : contest(contestMode), enteringCount(count) {
        // Loading waits for the constructor body because build() fills the vectors declared after
        // h, which do not exist yet while h is being constructed.
        h.load(contest ? "MultiMode" : "SimpleMode");
        h.frames(2);
    }

    // This and game() dereference the current instance unchecked, so call menu() only while a
    // workshop scene is loaded; the MainMenu scene creates no left menu.
    LeftMenuLevel2& menu() { return *LeftMenuLevel2::Instance; }
    GameManager& game() { return *GameManager::Instance; }
    Object* find(const std::string& path) { return h.find(path); }
    // Spots of the played case only; s runs from 0 to Level2Cleaner::spots - 1.
    Object* spot(int s) { return water[1]->children()[static_cast<size_t>(s)]; }
    // True only if the button accepts clicks and neither it nor a parent is hidden. A path with no
    // button also gives false, so a mistyped path looks like a disabled button.
    bool enabled(const std::string& path) {
        auto* b = h.get<Button>(path);
        return b && b->interactable() && b->object().shownInHierarchy();
    }
    // The cast is unchecked and relies on the harness engine using a HeadlessMixer.
    HeadlessMixer& mixer() { return static_cast<HeadlessMixer&>(h.engine().audio()); }
    bool toolSounding() { return SoundManager::Instance->tool()->isPlaying(); }
    // Nothing here clears the journal, so compare with an earlier reading to count the pause
    // points of one action.
    int pausePoints() { return journal.count("BreakTime:enable"); }
    // Puts o's centre on the target's centre (world), then lets a physics step see it.
    void moveOnto(Object* o, Object* target) {
        o->setPosition(target->position());
        h.frames(2);
    }
    void moveAway(Object* o) {
        // This is a world position, unlike the canvas units that at() takes in build().
        o->setPosition({-4.5f, -7, 0});
        h.frames(2);
    }
    // Sprays every spot of the played case with the cleaner, as a player does.
    void sprayAll() {
        menu().ButtonClick(0);
        h.frames(1);
        Object* cleaner = find("Canvas/Cleaner");
        // Moving away after each spot ends that overlap, so the next spot starts a new one. The
        // 0.35 s wait outlasts the 0.3 s clips made by clips().
        for (int s = 0; s < Level2Cleaner::spots; ++s) {
            moveOnto(cleaner, spot(s));
            moveAway(cleaner);
            h.seconds(0.35);
        }
    }
    // Opens station button b and goes back to the menu.
    void useStation(int b) {
        menu().ButtonClick(b);
        // Each 0.6 s wait is twice the length of the bar's and menu's 0.3 s clips, so opening has
        // time to finish before GoBack() and closing before the caller goes on.
        h.seconds(0.6);
        BotomBarLevel2::Instance->GoBack();
        h.seconds(0.6);
    }
};

} // namespace pp::test
