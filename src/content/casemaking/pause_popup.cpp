/*
 * Builds the popup with the settings switches and two buttons. Resume closes it through
 * CaseMakeScenes, and Home leaves for the main menu through GotoScene. Both buttons keep the root
 * pointer, so it must live as long as they do.
 */
#include "content/casemaking/pause_popup.h"

#include "content/config.h"
#include "content/settings_switches.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/goto_scene.h"

namespace pp::making {

Object* buildPausePopup(Node canvas, CaseMakeScenes* root) {
    auto [popup, body_] = popupWidget(canvas, "PausePopup");
    // The line's settings: the line goes on heating and pressing behind it, so it says settings.
    heading(body_, "Title", "Settings").size(600, 100).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, 362);
    addSettingsSwitches(popup, body_, 200, 140);
    wideButton(body_, "Resume", ButtonColour::Pink, "Go on").scale(0.8f).at(0, -120).onClick([root] {
        root->PlayBtnSound();
        root->SettingsClose(0);
    });
    wideButton(body_, "Home", ButtonColour::Cream, "Home").scale(0.8f).at(0, -290).onClick([root] {
        root->PlayBtnSound();
        // With no GotoScene instance the tap only plays its sound.
        if (GotoScene::Instance) GotoScene::Instance->SceneName("MainMenu");
    });
    return popup;
}

} // namespace pp::making
