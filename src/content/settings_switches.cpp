#include "content/settings_switches.h"

#include "content/widgets.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp {

Settings* addSettingsSwitches(Node popup, Node body_, float top, float gap) {
    auto* settings = popup.add<Settings>();
    settings->OnOff = {sprite("switch_off"), sprite("switch_on")};
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
    };
    float y = top;
    for (Row r : {Row{"Sound", "Sound effects", "icon_sound_on"}, Row{"Music", "Music", "icon_music_on"}}) {
        body_.image(std::string(r.name) + "Icon", sprite(r.icon)).at(-290, y).raycast(false);
        body(body_, std::string(r.name) + "Label", r.label)
            .size(360, 100)
            .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
            .pivot(0, 0.5f)
            .at(-200, y)
            .align(TextAlign::Left);
        Node sw = pressable(body_, std::string(r.name) + "Button", "switch_on").at(250, y);
        if (std::string(r.name) == "Sound") {
            settings->SoundButton = sw.get<Image>();
            sw.onClick([settings] { settings->Sound(); });
        } else {
            settings->MusicButton = sw.get<Image>();
            sw.onClick([settings] { settings->Music(); });
        }
        y -= gap;
    }
    return settings;
}

} // namespace pp
