#pragma once
// A scene with a wallet and two coin counters, the second hidden, as the menus have them.
#include "economy/coin_anim.h"
#include "platform/audio_source.h"
#include "platform/headless/harness.h"
#include "platform/headless_mixer.h"
#include "platform/ui_builder.h"
#include "shell/saved_keys.h"
#include "shell/sound_manager.h"
#include "support/class_refs.h"

#include <limits>

namespace pp::test {

struct Wallet {
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    Harness h{[](SceneManager& s) {
        s.registerScene("Shop", [](Scene& scene) {
            Ui ui(scene);
            Node canvas = ui.canvas("Canvas");
            Node shown = canvas.child("Counter").size(300, 100).at(300, 800);
            shown.text("Count", "");
            Node hidden = canvas.child("OtherCounter").size(300, 100).at(-300, 800).hidden();
            hidden.text("Count", "");
            Node layer = canvas.child("CoinAnim").stretch();
            layer.add<AudioSource>();
            auto* w = layer.add<CoinAnim>();
            w->CoinsPrefeb = [](Scene& sc, Object* parent) -> Object* {
                return Ui(sc).wrap(parent).child("Coin");
            };
            w->Target = {shown, hidden};
            w->CoinSound = AudioClip{"coin_collect", 0.2};
            w->Animation_Delay = 0.1f;
            w->Min_AnimDuration = 0.2f;
            w->Max_AnimDuration = 0.5f;
            w->Spread = 0.5f;
        });
    }};
    CoinAnim* wallet = nullptr;

    explicit Wallet(int balance = 1000) : Wallet(PrefValue{balance}) {}
    // A balance saved as any value, as a store edited by hand may hold it.
    explicit Wallet(PrefValue balance) {
        store().put(SavedKeys::CoinCounter.name, std::move(balance));
        h.load("Shop");
        wallet = CoinAnim::Instance;
    }
    MemoryPrefs& store() { return static_cast<MemoryPrefs&>(h.engine().prefs()); }
    int saved() { return SavedKeys::CoinCounter.read(h.engine().prefs()); }
    std::string shownText() { return h.find("Canvas/Counter/Count")->get<Text>()->text; }
    HeadlessMixer& mixer() { return static_cast<HeadlessMixer&>(h.engine().audio()); }
    int clinks() {
        int n = 0;
        for (const auto& p : mixer().played)
            n += p.clip == "coin_collect" ? 1 : 0;
        return n;
    }
    // Runs frames until every coin has landed and nothing counts any more.
    void settle(int maxFrames = 2000) {
        h.frames(1);
        for (int i = 0; i < maxFrames && (wallet->flying() > 0 || wallet->runningRoutines() > 0); ++i)
            h.frames(1);
    }
};

} // namespace pp::test
