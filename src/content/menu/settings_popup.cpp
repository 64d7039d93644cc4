/*
 * Builds the settings card under the canvas, leaves the switches to the shared settings helper,
 * and sends the close button through the menu, so that MenuScenes and not this popup decides how
 * it is put away.
 */
#include "content/menu/settings_popup.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/settings_switches.h"
#include "content/widgets.h"

namespace pp::main_menu {

Object* buildSettingPopup(Node canvas, MenuScenes* menu) {
    auto [popup, body_] = popupWidget(canvas, "SettingPopup");
    centred(heading(body_, "Title", "Settings"), 600, 100).at(0, 362);

    addSettingsSwitches(popup, body_, 120, 200);
    centred(body(body_, "Note", "Your choices are kept for next time."), 640, 80)
        .at(0, -260)
        .fontSize(config::type::caption);
    roundButton(body_, "Close", ButtonColour::Pink, "icon_close").scale(0.6f).at(360, 340).onClick([menu] {
        menu->PlayBtnSound();
        menu->SettingsClose();
    });
    return popup;
}

} // namespace pp::main_menu
