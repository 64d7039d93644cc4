#include "content/menu/settings_popup.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/settings.h"

#include <string>

namespace pp::main_menu {

Object* buildSettingPopup(Node canvas, MenuScenes* menu) {
    auto [popup, body_] = popupWidget(canvas, "SettingPopup");
    centred(heading(body_, "Title", "Settings"), 600, 100).at(0, 362);

    auto* settings = popup.add<Settings>();
    settings->OnOff = {sprite("switch_off"), sprite("switch_on")};
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        float y;
    };
    for (Row r :
         {Row{"Sound", "Sound effects", "icon_sound_on", 120}, Row{"Music", "Music", "icon_music_on", -80}}) {
        body_.image(std::string(r.name) + "Icon", sprite(r.icon)).at(-290, r.y).raycast(false);
        centred(body(body_, std::string(r.name) + "Label", r.label), 360, 100)
            .pivot(0, 0.5f)
            .at(-200, r.y)
            .align(TextAlign::Left);
        Node sw = pressable(body_, std::string(r.name) + "Button", "switch_on").at(250, r.y);
        if (std::string(r.name) == "Sound") {
            settings->SoundButton = sw.get<Image>();
            sw.onClick([settings] { settings->Sound(); });
        } else {
            settings->MusicButton = sw.get<Image>();
            sw.onClick([settings] { settings->Music(); });
        }
    }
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
