/*
 * Leads the workshop visit through its menu, from the cleaning stages to the stations and the
 * hand-in. ButtonClick handles a stage at once and gives a station to the stationPress routine;
 * update watches the game's Count to release the done button; DoneClick settles and locks the
 * visit, has the order checked, keeps the pouch in the album and starts the closing sequence.
 * CurrentButton picks what EnableButton lights, while doneUsable_ and doneLocked_ keep the done
 * button from being released twice or after the hand-in.
 */
#include "workshop/left_menu_level2.h"

#include "ads/interstitial_manager.h"
#include "platform/entry.h"
#include "platform/object_helpers.h"
#include "platform/particle_emitter.h"
#include "platform/scene.h"
#include "shell/game_manager.h"
#include "shell/pouch_album.h"
#include "shell/sound_manager.h"
#include "shop/order_values.h"
#include "workshop/botom_bar_level2.h"
#include "workshop/instantiate_options.h"
#include "workshop/item_buttons.h"

namespace pp {

namespace {
constexpr int stages = 3; // buttons 0 to 2 open the cleaning stages

void pausePoint() {
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

void openBar(Object* bar, int page) {
    if (!bar) return;
    bar->setShown(true);
    restartClip(bar, "Open");
    if (auto* pages = bar->get<BotomBarLevel2>()) pages->ChangeMenu(page);
}
} // namespace

void LeftMenuLevel2::awake() {
    setInstance(Instance, this);
    // Count is this visit's stations: whatever an earlier visit left (a contest left early) goes.
    if (GameManager::Instance) GameManager::Instance->Count = 0;
    // So are the decorating choices: a pouch carries only what this visit puts on it. The pouch
    // kind was chosen just before, with the case.
    if (Order_Values* order = Order_Values::instance) {
        order->pouch_Bg = order->pouch_Sticker = order->pouch_Diamond = order->pouch_Keychain =
            Order_Values::none;
    }
}

void LeftMenuLevel2::onEnable() {
    if (GameManager::Instance && GameManager::Instance->MultiMode) EnableDone();
}

void LeftMenuLevel2::start() {
    EnableButton();
}

void LeftMenuLevel2::update() {
    GameManager* game = GameManager::Instance;
    if (!game || doneLocked_) return;
    // Outside MultiMode a Count of 4 releases the done button and Count starts over; in MultiMode
    // a Count of 0 is enough, and as awake zeroes it the button can be released from the start.
    if (!game->MultiMode) {
        if (game->Count >= 4) {
            game->Count = 0;
            EnableDone();
        }
    } else if (game->Count == 0) {
        EnableDone();
    }
}

Object* LeftMenuLevel2::caseObject() const {
    const int shape = GameManager::Instance ? GameManager::Instance->CaseSelect : 0;
    return entry(Cases, shape, "the workshop's menu has no case for shape");
}

Object* LeftMenuLevel2::layer(int child) const {
    Object* c = caseObject();
    if (!c) return nullptr;
    return entry(c->children(), child, "the case has no layer");
}

// Puts the buttons into one known state, from which the callers light what they need: frames go
// back to Border[0] and stopped icons to scale 1.
void LeftMenuLevel2::DisableButton() {
    const Sprite* normal = entry(Border, 0, "the workshop's menu has no frame");
    for (Object* b : Buttons) {
        setItemOpacity(b, 0.5f);
        setIconAnimation(b, false, true);
        setButtonInteractable(b, false);
        if (normal) setItemFrame(b, *normal);
    }
}

void LeftMenuLevel2::EnableWorkingButtons() {
    for (size_t k = 0; k < Buttons.size(); ++k) {
        Object* b = Buttons[k];
        if (!b) continue;
        // Once the stations are open, the stage buttons leave the menu. Frames are not touched
        // here, so a selected frame set just before stays.
        if (k < stages) {
            b->setShown(false);
            continue;
        }
        setItemOpacity(b, 1);
        setButtonInteractable(b, true);
    }
}

void LeftMenuLevel2::EnableButton() {
    DisableButton();
    restartClip(&object(), "Open");
    if (CurrentButton >= stages) {
        EnableWorkingButtons();
        return;
    }
    // During the stages one button is live: with CurrentButton at 1, button 1 alone is lit,
    // pressable and animated.
    Object* b = entry(Buttons, CurrentButton, "the workshop's menu has no button");
    setItemOpacity(b, 1);
    setButtonInteractable(b, true);
    setIconAnimation(b, true);
}

// With true the tools play their closing clip and are not hidden here; with false they vanish at
// once.
void LeftMenuLevel2::DisableTools(bool val) {
    for (Object* tool : WorkingTools) {
        if (!tool) continue;
        if (val)
            restartClip(tool, "Close");
        else
            tool->setShown(false);
    }
}

void LeftMenuLevel2::EnableDone() {
    // In MultiMode update calls this on every frame that finds Count at 0; without the guard the
    // clip would restart each time.
    if (doneLocked_ || doneUsable_ || !DoneButton) return;
    doneUsable_ = true;
    setItemOpacity(DoneButton, 1);
    setButtonInteractable(DoneButton, true);
    restartClip(DoneButton, "Done");
}

void LeftMenuLevel2::ButtonClick(int i) {
    playSfx(Sfx::Click);
    CurrentButton = i;
    if (i >= 0 && i < stages) {
        Object* b = entry(Buttons, i, "the workshop's menu has no button");
        if (const Sprite* selected = entry(Border, 1, "the workshop's menu has no frame"))
            setItemFrame(b, *selected);
        if (Object* icon = itemIcon(b)) icon->setShown(true);
        restartClip(&object(), "Close");
        if (Object* tool = entry(Tools, i, "the workshop has no tool for stage")) tool->setShown(true);
        Object* dirt = layer(0);
        switch (i) {
        case 0:
            if (dirt) dirt->setShown(true);
            break;
        case 1:
            if (BottomBack) BottomBack->setShown(false);
            if (dirt) dirt->setShown(true);
            openBar(BottomMenu, 1);
            break;
        default:
            if (BottomBack) BottomBack->setShown(true);
            // Layer 0 gives way to layer 1: it is remembered here and hidden by the call at the
            // end of this same press.
            rememberedLayer_ = dirt;
            if (Object* wet = layer(1)) wet->setShown(true);
            break;
        }
    } else if (i >= stages && click) {
        startRoutine(stationPress(i));
        return; // the sequence hides the remembered layer at its end
    }
    hideRememberedLayer();
}

Routine LeftMenuLevel2::stationPress(int i) {
    // Shuts out further station presses; the routine does not set it back when it ends.
    click = false;
    DisableButton();
    Object* b = entry(Buttons, i, "the workshop's menu has no button");
    if (const Sprite* selected = entry(Border, 1, "the workshop's menu has no frame"))
        setItemFrame(b, *selected);
    EnableWorkingButtons();
    setItemOpacity(b, 1);
    setIconAnimation(b, true);
    restartClip(&object(), "Close");
    // The station used before stays dimmed, though still usable.
    if (previous >= 0 && static_cast<size_t>(previous) < Buttons.size())
        setItemOpacity(Buttons[static_cast<size_t>(previous)], 0.5f);
    // Only one station back is remembered: after presses of 3, 4 and 5, button 4 is dimmed while 3
    // is full again.
    previous = i;
    // Set again because the press may repeat the previous station: with previous and i both 4, the
    // dimming above has just hit the pressed button.
    setItemOpacity(b, 1);
    setIconAnimation(b, true);
    co_await wait(0.5);
    DisableTools(false);
    if (GameManager::Instance) GameManager::Instance->LeftDone = true;
    openBar(BottomMenu, i);
    hideRememberedLayer();
}

void LeftMenuLevel2::hideRememberedLayer() {
    if (Object* l = rememberedLayer_.get()) l->setShown(false);
}

void LeftMenuLevel2::AcceptHandIn() {
    // A decoration still being placed is confirmed where it lies if it may be, else taken off, so
    // what is handed in is what the order is compared with.
    std::vector<InstantiateOptions*> pending;
    // Gathered before any is settled, since settling moves decorations to another parent or
    // destroys them.
    object().scene().findAllOfType(pending, true);
    for (InstantiateOptions* decoration : pending)
        decoration->settle();
    doneLocked_ = true;
    doneUsable_ = false;
    setItemOpacity(DoneButton, 0.5f);
    setButtonInteractable(DoneButton, false);
    DisableTools(false);
    if (SoundManager::Instance) SoundManager::Instance->ResetToolSound();
    restartClip(BottomMenu, "Close");
    restartClip(&object(), "Close");
    for (Object* o : {Back, CoinBar, Settings})
        restartClip(o, "Back");
}

void LeftMenuLevel2::DoneClick() {
    if (doneLocked_) return;
    playSfx(Sfx::Click);
    // The order of these calls matters: settling a decoration can still change the order, so it
    // comes before Order_Check, and keepInAlbum copies the order's points after the check.
    AcceptHandIn();
    restartClip(Case, "Done");
    if (Order_Values::instance) Order_Values::instance->Order_Check();
    keepInAlbum();
    startRoutine(doneSequence());
    pausePoint();
}

void LeftMenuLevel2::keepInAlbum() {
    GameManager* game = GameManager::Instance;
    Object* made = entry(Cases, game ? game->CaseSelect : 0, "the workshop has no case for shape");
    if (!game || !made) return;
    AlbumEntry kept;
    kept.mode = "shop";
    kept.shape = game->CaseSelect;
    // Without an order the pouch is still kept, but its description and verdict are not filled in.
    if (Order_Values* order = Order_Values::instance) {
        order->describe(kept);
        kept.verdict = order->points;
    }
    kept.who = game->VIPCustomer ? "VIP customer" : "Customer";
    game->AlbumId = pouchAlbum::keep(engine(), *made, kept);
}

Routine LeftMenuLevel2::doneSequence() {
    // Counted from the hand-in: capture and shutter at 2 s, particles at 2.5 s, and the customer
    // scene at 9.5 s, this last only while "SimpleMode" is the active scene.
    co_await wait(2.0);
    if (Capture) Capture->setShown(true);
    playSfx(Sfx::Shutter);
    co_await wait(0.5);
    for (ParticleEmitter* fx : WinParticles)
        if (fx) fx->play();
    co_await wait(7.0);
    if (scenes().activeName() == "SimpleMode" && CustomerScene) CustomerScene->setShown(true);
}

} // namespace pp
