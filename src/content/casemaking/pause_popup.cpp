#include "content/casemaking/pause_popup.h"

#include "content/config.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/goto_scene.h"

namespace pp::making {

Object* buildPausePopup(Node canvas, CaseMakeScenes* root) {
    auto [popup, body_] = popupWidget(canvas, "PausePopup");
    heading(body_, "Title", "Paused").size(600, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 362);
    body(body_, "Text", "Your pouch waits on the line.")
        .size(640, 100)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .at(0, 120);
    wideButton(body_, "Resume", ButtonColour::Pink, "Go on").scale(0.8f).at(0, -90).onClick([root] {
        root->PlayBtnSound();
        root->SettingsClose(0);
    });
    wideButton(body_, "Home", ButtonColour::Cream, "Home").scale(0.8f).at(0, -270).onClick([root] {
        root->PlayBtnSound();
        if (GotoScene::Instance) GotoScene::Instance->SceneName("MainMenu");
    });
    return popup;
}

} // namespace pp::making
