/*
 * Lays out the sound and music rows in one loop and hands their pictures to a single Settings
 * component on the popup. The widgets sit on the body, and each switch's click calls back into
 * that component.
 */
#include "content/settings_switches.h"

#include "content/widgets.h"
#include "platform/asset_catalog.h"

#include <string>

namespace pp {

Settings* addSettingsSwitches(Node popup, Node body_, float top, float gap) {
    auto* settings = popup.add<Settings>();
    // Off comes first, on second; the icon pairs below keep the same order, muted before sounding.
    settings->OnOff = {sprite("switch_off"), sprite("switch_on")};
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        const char* mutedIcon;
    };
    float y = top;
    for (Row r : {Row{"Sound", "Sound effects", "icon_sound_on", "icon_sound_off"},
                  Row{"Music", "Music", "icon_music_on", "icon_music_off"}}) {
        Image* icon =
            body_.image(std::string(r.name) + "Icon", sprite(r.icon)).at(-290, y).raycast(false).get<Image>();
        body(body_, std::string(r.name) + "Label", r.label)
            .size(360, 100)
            .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
            .pivot(0, 0.5f)
            .at(-200, y)
            .align(TextAlign::Left);
        Node sw = pressable(body_, std::string(r.name) + "Button", "switch_on").at(250, y);
        // Compared as a std::string because == on two const char* would compare addresses, not
        // text.
        if (std::string(r.name) == "Sound") {
            settings->SoundButton = sw.get<Image>();
            settings->SoundIcon = icon;
            settings->SoundIcons = {sprite(r.mutedIcon), sprite(r.icon)};
            sw.onClick([settings] { settings->Sound(); });
        } else {
            settings->MusicButton = sw.get<Image>();
            settings->MusicIcon = icon;
            settings->MusicIcons = {sprite(r.mutedIcon), sprite(r.icon)};
            sw.onClick([settings] { settings->Music(); });
        }
        // Positive y is up, so the next row goes lower: top 100 and gap 150 give rows at 100 and
        // -50.
        y -= gap;
    }
    return settings;
}

} // namespace pp
