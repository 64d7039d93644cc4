#include "content/unfinished_scene.h"

#include <string>

#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/goto_scene.h"
#include "shell/sound_manager.h"

namespace pp {

SceneManager::Builder unfinishedScene(const char* name, const char* title) {
    // The lambda captures the two pointers, not the text, so both strings must outlive the
    // builder; literals do.
    return [name, title](Scene& scene) {
        Node canvas = openScene(scene);
        canvas.image("Background", sprite("bg_menu")).stretch().raycast(false);
        Node card = canvas.image("Card", sprite("panel")).scale(0.8f).at(0, 80).raycast(false);
        heading(card, "Title", title).size(800, 120).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 520);
        body(card, "SceneName", std::string("\"") + name + "\"").size(760, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 250);
        body(card, "Note", "This part of the parlour is still being set up. Come back soon!")
            .size(700, 300).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 20);
        canvas.image("Hand", sprite("hand_hint")).at(230, -560).rotation(20).raycast(false);
        // GotoScene::Instance is read when the button is pressed, so it need not be set while the
        // scene is being built.
        wideButton(canvas, "Back", ButtonColour::Mint, "Main menu").at(0, -700).onClick([] {
            playSfx(Sfx::Click);
            GotoScene::Instance->SceneName("MainMenu");
        });
    };
}

} // namespace pp
